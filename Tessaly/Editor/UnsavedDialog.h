#pragma once

#include "Tessaly/UI/QuestionPanel.h"
#include "Vireo/GUIButton.h"
#include "Vireo/Translation.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

// Asked when the designer leaves the editor with edits that were not saved: "Save", "Discard"
// or "Cancel". The dialog only reports the choice; the editor carries it out.
class UnsavedDialog {
public:
    enum class Choice { NONE, SAVE, DISCARD, CANCEL };

    static constexpr const char* QUESTION = Vireo::TrMark("Save the changes to this map?");

    UnsavedDialog();

    // One tick while the dialog is open: places the buttons and tells which one fired.
    Choice Update(Vireo::Engine& engine);

    void Draw(Vireo::Engine& engine) { panel.Draw(engine); }

    Vireo::GUIButton& SaveButton() { return panel.answers[0]; }
    const Vireo::GUIButton& SaveButton() const { return panel.answers[0]; }
    Vireo::GUIButton& DiscardButton() { return panel.answers[1]; }
    const Vireo::GUIButton& DiscardButton() const { return panel.answers[1]; }
    Vireo::GUIButton& CancelButton() { return panel.answers[2]; }
    const Vireo::GUIButton& CancelButton() const { return panel.answers[2]; }

private:
    QuestionPanel panel{Vireo::Tr("Save"), Vireo::Tr("Discard"), Vireo::Tr("Cancel")};
};

}  // namespace Tessaly
