#include "Tessaly/OptionScreen.h"

namespace Tessaly {

void OptionScreen::Update(Vireo::Engine& /*engine*/, Fade& /*fade*/) {}

void OptionScreen::Draw(Vireo::Engine& /*engine*/) {}

}  // namespace Tessaly
