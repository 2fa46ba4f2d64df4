#pragma once

#include <string>

#include "Tessaly/UI/QuestionPanel.h"
#include "Vireo/GUITextbox.h"
#include "Vireo/TextConversion.h"
#include "Vireo/Translation.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

class MapCreator;

// The editor's Save and Save As dialogs: one box for the map's name, the confirming button
// ("Save" or "Save As") and Cancel. A map that already has a name is saved at once by Save,
// without the dialog showing. Maps go to the map directory as <name>.sav. A typed name whose
// file is there already (another map's) is written only after "<name> exists. Replace it?" is
// answered with Replace; Cancel goes back to the dialog with the name as it was typed.
class SaveDialog {
public:
    SaveDialog();

    // One tick while the editor's save or save-as dialog is open.
    void Update(MapCreator& editor, Vireo::Engine& engine);

    void Draw(MapCreator& editor, Vireo::Engine& engine);

    // Empties and unfocuses the name box, forgets any refusal and takes back the question
    // about replacing a map. Called when dialogs close.
    void Clear();

    Vireo::GUITextBox nameBox;
    // Why the last confirmed name was refused; shown in the dialog until it closes.
    Vireo::WideString problem;
    // Asked over the dialog, which waits for the answer, when the typed name is taken.
    QuestionPanel replaceQuestion{Vireo::Tr("Replace"), Vireo::Tr("Cancel")};
    bool askingToReplace = false;

private:
    // False, with the dialog left open to ask for a name, when the current one is refused.
    bool SaveUnderCurrentName(MapCreator& editor);
    // replacing says that the designer agreed to write over the map of that name.
    void Confirm(MapCreator& editor, bool replacing);
    void UpdateReplaceQuestion(MapCreator& editor, Vireo::Engine& engine);
};

// Writes the editor's map to the map directory as name + ".sav", logging "Saving as " and the
// path first, or "Saving failed!" when there is no map directory. False when there is no map
// directory. A map written whole counts as saved from then on (MapCreator::NoteSaved).
bool SaveMapAs(MapCreator& editor, const std::string& name);

}  // namespace Tessaly
