#pragma once

#include "Vireo/GUIButton.h"
#include "Vireo/GUITextbox.h"
#include "Vireo/TextConversion.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

class MapCreator;

// The editor's new-map dialog: two bare boxes, the width (columns) on the left and the height
// (rows) on the right, digits only; Create replaces the edited map with an empty walled one of
// that size and default light settings, without a file name.
class NewMapDialog {
public:
    NewMapDialog();

    // One tick while the editor's new-map dialog is open.
    void Update(MapCreator& editor, Vireo::Engine& engine);

    void Draw(MapCreator& editor, Vireo::Engine& engine);

    // Empties and unfocuses both boxes and forgets any refusal. Called when dialogs close.
    void Clear();

    // Replaces the editor's map with an empty walled one of the boxes' size and closes the
    // dialog. Called when Create is activated with both boxes filled. A size the map files
    // cannot hold, or one there is no memory for, is logged and shown in the dialog, which
    // stays open with the map untouched; then the result is false.
    bool Create(MapCreator& editor);

    Vireo::GUITextBox widthBox;
    Vireo::GUITextBox heightBox;
    Vireo::GUIButton createButton;
    // Why the last size was refused; shown in the dialog until it closes.
    Vireo::WideString problem;

private:
    void MoveFocusOnTab(const Vireo::Engine& engine);
};

}  // namespace Tessaly
