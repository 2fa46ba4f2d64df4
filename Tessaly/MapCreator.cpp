#include "Tessaly/MapCreator.h"

namespace Tessaly {

void MapCreator::Update(Vireo::Engine& /*engine*/) {}

void MapCreator::Draw(Vireo::TextureManager& /*tileTextures*/, Vireo::Engine& /*engine*/) {}

}  // namespace Tessaly
