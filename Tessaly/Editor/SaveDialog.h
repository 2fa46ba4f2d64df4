#pragma once

#include <string>

#include "Vireo/GUITextbox.h"
#include "Vireo/TextConversion.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

class MapCreator;

// The editor's Save and Save As dialogs: one box for the map's name, the confirming button
// ("Save" or "Save As") and Cancel. A map that already has a name is saved at once by Save,
// without the dialog showing. Maps go to the map directory as <name>.sav.
class SaveDialog {
public:
    SaveDialog();

    // One tick while the editor's save or save-as dialog is open.
    void Update(MapCreator& editor, Vireo::Engine& engine);

    void Draw(MapCreator& editor, Vireo::Engine& engine);

    // Empties and unfocuses the name box and forgets any refusal. Called when dialogs close.
    void Clear();

    Vireo::GUITextBox nameBox;
    // Why the last confirmed name was refused; shown in the dialog until it closes.
    Vireo::WideString problem;

private:
    // False, with the dialog left open to ask for a name, when the current one is refused.
    bool SaveUnderCurrentName(MapCreator& editor);
    void Confirm(MapCreator& editor);
};

// Writes the editor's map to the map directory as name + ".sav", logging "Saving as " and the
// path first, or "Saving failed!" when there is no map directory. False when there is no map
// directory. A map written whole counts as saved from then on (EditHistory::MarkSaved).
bool SaveMapAs(MapCreator& editor, const std::string& name);

}  // namespace Tessaly
