#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <vector>

#include "Vireo/GUIButton.h"
#include "Vireo/TextConversion.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

// A panel that asks one thing and offers a row of answers under it, for the editor's questions
// that only report a choice and leave the editor to carry it out ("<name> exists. Replace it?",
// "Your unsaved map could not be kept: ..."). The panel widens for a question longer than the
// dialogs' usual width, so that a reason from the system is never cut off.
class QuestionPanel {
public:
    // The captions of the answers, left to right.
    explicit QuestionPanel(std::initializer_list<Vireo::WideString> captions);

    // One tick while the question is shown: places the buttons and tells which answer fired,
    // by its place among the captions; nothing while none has.
    std::optional<std::size_t> Update(Vireo::Engine& engine);

    void Draw(Vireo::Engine& engine);

    Vireo::WideString question;
    std::vector<Vireo::GUIButton> answers;

private:
    // Whether an Update has placed the buttons for the window; they follow its size from then on.
    bool placed = false;

    // How wide the panel is for the question as it stands.
    int PanelWidth(Vireo::Engine& engine) const;
    void PlaceButtons(Vireo::Engine& engine);
};

}  // namespace Tessaly
