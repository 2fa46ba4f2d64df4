#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Vireo/GUIButton.h"
#include "Vireo/Rect.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

class MapCreator;

// The editor's open dialog: the ".sav" files of the map directory as a column of rows in a
// viewport 310 pixels high, scrolled with the wheel or by dragging the thumb at its right
// edge. A click selects a row; "Open" loads it into the editor.
class OpenDialog {
public:
    static constexpr int ROW_HEIGHT = 30;
    static constexpr int VIEWPORT_HEIGHT = 310;
    static constexpr int WHEEL_STEP = 20;

    OpenDialog();

    // One tick while the editor's open dialog is open. The list is read from the directory in
    // the first tick and kept until the dialog closes, even when it came out empty.
    void Update(MapCreator& editor, Vireo::Engine& engine);

    void Draw(MapCreator& editor, Vireo::Engine& engine);

    // Empties the list, ends a thumb drag and scrolls back to the top. Called when dialogs
    // close.
    void Clear();

    // The rows' area for a window of the given size.
    static Vireo::Rect Viewport(int windowWidth, int windowHeight);

    // How far the list can scroll: how far its rows reach below the viewport.
    int MaxScroll() const;

    // One button per listed file, in list order; each button's position is where its row lies
    // unscrolled, and its offset moves it up by the scroll.
    std::vector<Vireo::GUIButton> fileButtons;
    Vireo::GUIButton scrollThumb;
    // How many pixels the rows are moved up.
    std::int32_t scrollOffset = 0;
    // The pointer when the thumb was last grabbed or dragged.
    Vireo::Rect grabPoint;
    bool thumbDragging = false;
    bool fileSelected = false;
    std::int32_t selectedFile = 0;

private:
    // The directory has been read in this opening.
    bool listed = false;

    void ScrollWithWheel(const Vireo::Engine& engine);
    void UpdateThumb(Vireo::Engine& engine, int halfWidth, int halfHeight);
    void DragThumb(const Vireo::Engine& engine);
    void BuildList(int halfWidth, int halfHeight);
    void UpdateRows(Vireo::Engine& engine, int halfWidth, int halfHeight);
    void Select(std::size_t index);
    void OpenSelected(MapCreator& editor);
    void CloseList(MapCreator& editor);
    // Forgets the list and any drag, so that the next opening starts afresh.
    void EndOpening();
    void ClampScroll();
};

}  // namespace Tessaly
