#pragma once

#include <optional>
#include <vector>

#include "Vireo/Rect.h"
#include "Vireo/TextConversion.h"

namespace Vireo {

// Where the texts of a frame were drawn, and what they were drawn in: the means by which a
// test sees that no caption runs out of its button, its panel or the window, in every language.
// The Display fills one only while a test has handed it one; the game never does, and draws
// as fast without.
class LayoutRecord {
public:
    struct DrawnText {
        WideString text;
        // The pixels the text covers, in window coordinates.
        Rect bounds;
        // The box of the widget it is the caption of; none for a text drawn on its own.
        std::optional<Rect> owner;
    };

    void AddText(const WideString& text, const Rect& bounds, const std::optional<Rect>& owner);
    // A panel a screen drew (a dialog, a result panel): texts drawn over it belong in it.
    void AddPanel(const Rect& panel);
    void Clear();

    std::vector<DrawnText> texts;
    std::vector<Rect> panels;
};

}  // namespace Vireo
