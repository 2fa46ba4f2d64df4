#pragma once

#include "Tessaly/UI/QuestionPanel.h"
#include "Vireo/GUIButton.h"
#include "Vireo/Translation.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

// Offered when the editor opens and finds the work that a quit saved from being lost:
// "Restore unsaved work?" with "Restore" and "Discard". The dialog only reports the choice;
// the editor carries it out.
class RecoveryDialog {
public:
    enum class Choice { NONE, RESTORE, DISCARD };

    static constexpr const char* QUESTION = Vireo::TrMark("Restore unsaved work?");

    RecoveryDialog();

    // One tick while the dialog is open: places the buttons and tells which one fired.
    Choice Update(Vireo::Engine& engine);

    void Draw(Vireo::Engine& engine) { panel.Draw(engine); }

    Vireo::GUIButton& RestoreButton() { return panel.answers[0]; }
    const Vireo::GUIButton& RestoreButton() const { return panel.answers[0]; }
    Vireo::GUIButton& DiscardButton() { return panel.answers[1]; }
    const Vireo::GUIButton& DiscardButton() const { return panel.answers[1]; }

private:
    QuestionPanel panel{Vireo::Tr("Restore"), Vireo::Tr("Discard")};
};

}  // namespace Tessaly
