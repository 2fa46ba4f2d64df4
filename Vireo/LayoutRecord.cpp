/*
 * Appends drawn texts and panels to two separate lists, in call order, which grow until Clear
 * empties both.
 */
#include "Vireo/LayoutRecord.h"

namespace Vireo {

void LayoutRecord::AddText(const WideString& text, const Rect& bounds,
                           const std::optional<Rect>& owner) {
    texts.push_back({text, bounds, owner});
}

void LayoutRecord::AddPanel(const Rect& panel) {
    panels.push_back(panel);
}

void LayoutRecord::Clear() {
    texts.clear();
    panels.clear();
}

}  // namespace Vireo
