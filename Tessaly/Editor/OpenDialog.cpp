#include "Tessaly/Editor/OpenDialog.h"

#include <SDL_mouse.h>  // Required for: SDL_BUTTON_LEFT

#include <algorithm>

#include "Tessaly/Editor/MapCreator.h"
#include "Tessaly/Files/MapDirectory.h"
#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/UI/DialogPanel.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/Log.h"
#include "Vireo/Translation.h"

namespace Tessaly {

using Vireo::Color;
using Vireo::Log;
using Vireo::Rect;

namespace {

using AssetKeys::SMALL_FONT;

constexpr int ROW_WIDTH = 248;
constexpr int TRACK_WIDTH = 12;
// Below this many rows the list fits and the thumb fills the track.
constexpr int ROWS_THAT_FIT = 10;
constexpr int OPEN_PANEL_HEIGHT = 400;
const std::size_t EXTENSION_LENGTH = 4;

using DialogLook::PANEL_COLOR;
using DialogLook::WHITE;
const Color TRACK_COLOR(245, 245, 245, 255);
const Color ROW_HOVER_COLOR = DialogLook::HOVER_COLOR;
const Color SELECTED_COLOR = DialogLook::CHOSEN_COLOR;
const Color THUMB_COLOR(222, 223, 231, 255);
const Color THUMB_HOVER_COLOR(136, 136, 136, 255);
const Color THUMB_HELD_COLOR(106, 106, 106, 255);

void RestoreThumbColors(Vireo::GUIButton& thumb) {
    thumb.backgroundColor = THUMB_COLOR;
    thumb.backgroundHoverColor = THUMB_HOVER_COLOR;
    thumb.backgroundClickColor = THUMB_HELD_COLOR;
}

Rect ScrolledRow(const Vireo::GUIButton& row, int scrollOffset) {
    return Rect(row.position.x, row.position.y - scrollOffset, row.position.w, row.position.h);
}

}  // namespace

OpenDialog::OpenDialog() {
    RestoreThumbColors(scrollThumb);
}

Rect OpenDialog::Viewport(int windowWidth, int windowHeight) {
    return Rect(windowWidth / 2 - 130, windowHeight / 2 - 180, 260, VIEWPORT_HEIGHT);
}

int OpenDialog::MaxScroll() const {
    return std::max(0, static_cast<int>(fileButtons.size()) * ROW_HEIGHT - VIEWPORT_HEIGHT);
}

void OpenDialog::ClampScroll() {
    scrollOffset = std::clamp(scrollOffset, 0, MaxScroll());
}

void OpenDialog::Clear() {
    EndOpening();
    scrollOffset = 0;
}

// A drag left set would take hold of the list at the next opening, with no button down.
void OpenDialog::EndOpening() {
    fileButtons.clear();
    listed = false;
    thumbDragging = false;
    RestoreThumbColors(scrollThumb);
}

void OpenDialog::ScrollWithWheel(const Vireo::Engine& engine) {
    if (engine.mouse.IsWheelMoved(0)) {
        scrollOffset -= WHEEL_STEP;
    }
    if (engine.mouse.IsWheelMoved(1)) {
        scrollOffset += WHEEL_STEP;
    }
    ClampScroll();
}

// The thumb's share of the track is the viewport's share of the list, worked out in floats
// and truncated as a pixel: 320 high for ten rows, 291 for eleven.
void OpenDialog::UpdateThumb(Vireo::Engine& engine, int halfWidth, int halfHeight) {
    const int rows = static_cast<int>(fileButtons.size());
    int top = halfHeight - 180;
    int height = VIEWPORT_HEIGHT;
    if (rows >= ROWS_THAT_FIT) {
        const float listHeight = static_cast<float>(rows * ROW_HEIGHT);
        top = static_cast<int>(static_cast<float>(scrollOffset) / listHeight * VIEWPORT_HEIGHT +
                               static_cast<float>(halfHeight - 180));
        height = static_cast<int>(1.0f / (listHeight / VIEWPORT_HEIGHT) * VIEWPORT_HEIGHT);
    }
    scrollThumb.SetRect(Rect(halfWidth + 118, top, TRACK_WIDTH, height));
    scrollThumb.Update(engine);
}

void OpenDialog::DragThumb(const Vireo::Engine& engine) {
    const Vireo::Mouse& mouse = engine.mouse;
    if (mouse.IsButtonReleased(SDL_BUTTON_LEFT)) {
        thumbDragging = false;
    }
    if (scrollThumb.clicked && mouse.IsButtonPressed(SDL_BUTTON_LEFT)) {
        grabPoint = mouse.cursor;
        thumbDragging = true;
    } else if (!scrollThumb.clicked && !thumbDragging) {
        RestoreThumbColors(scrollThumb);
    } else {
        // The list moves by the pointer's movement times the ratio of list to track height.
        const float ratio = static_cast<float>(fileButtons.size() * ROW_HEIGHT) / VIEWPORT_HEIGHT;
        scrollOffset = static_cast<int>(ratio * static_cast<float>(mouse.y - grabPoint.y) +
                                        static_cast<float>(scrollOffset));
        ClampScroll();
        // Stays dark while dragged, also when the pointer leaves it.
        scrollThumb.backgroundColor = THUMB_HELD_COLOR;
        grabPoint = mouse.cursor;
    }
    // A tap brings the press and the release in one tick, and the press above has just started
    // a drag: with the button already up it would follow the pointer until the next click.
    if (!mouse.IsButtonHeld(SDL_BUTTON_LEFT)) {
        thumbDragging = false;
    }
}

// Once per opening, also when the folder is empty or cannot be read: asking for the map
// directory creates it, and a listing that failed once would fail and say so in every tick.
void OpenDialog::BuildList(int halfWidth, int halfHeight) {
    if (listed) {
        return;
    }
    listed = true;
    const std::optional<std::string> directory = GetMapDirectory();
    if (!directory) {
        return;
    }
    const std::vector<std::string> names = MapFilesOf(ListDirectory(*directory));
    for (std::size_t i = 0; i < names.size(); ++i) {
        Vireo::GUIButton row;
        row.SetRect(Rect(halfWidth - 130, halfHeight - 180 + ROW_HEIGHT * static_cast<int>(i),
                         ROW_WIDTH, ROW_HEIGHT));
        row.fontKey = SMALL_FONT;
        row.SetText(Vireo::Utf8ToWide(names[i]));
        row.backgroundColor = WHITE;
        row.drawBorder = false;
        fileButtons.push_back(row);
    }
    fileSelected = false;
    selectedFile = 0;
}

void OpenDialog::Select(std::size_t index) {
    for (Vireo::GUIButton& row : fileButtons) {
        row.backgroundColor = WHITE;
        row.backgroundHoverColor = ROW_HOVER_COLOR;
    }
    fileButtons[index].backgroundColor = SELECTED_COLOR;
    fileButtons[index].backgroundHoverColor = SELECTED_COLOR;
    fileSelected = true;
    selectedFile = static_cast<std::int32_t>(index);
}

void OpenDialog::UpdateRows(Vireo::Engine& engine, int halfWidth, int halfHeight) {
    const Rect viewport = Viewport(halfWidth * 2, halfHeight * 2);
    const Vireo::Mouse& mouse = engine.mouse;
    const bool pointerInView = Contains(viewport, mouse.x, mouse.y);
    for (std::size_t i = 0; i < fileButtons.size(); ++i) {
        Vireo::GUIButton& row = fileButtons[i];
        if (!ScrolledRow(row, scrollOffset).Intersects(viewport)) {
            continue;
        }
        row.offset = Rect(0, -scrollOffset, 0, 0);
        row.Update(engine);
        // A row reaching above the top band would paint over the panel's edge.
        row.drawBackground = row.box.y >= halfHeight - 200;
        if (row.clicked) {
            if (mouse.IsButtonPressed(SDL_BUTTON_LEFT) && pointerInView) {
                Select(i);
            } else {
                row.backgroundClickColor = row.backgroundColor;
            }
        }
        if (row.hovered) {
            const bool selected = fileSelected && static_cast<std::int32_t>(i) == selectedFile;
            if (!pointerInView) {
                row.backgroundHoverColor = row.backgroundColor;
            } else if (!selected) {
                row.backgroundHoverColor = ROW_HOVER_COLOR;
            }
        }
    }
}

void OpenDialog::CloseList(MapCreator& editor) {
    editor.FinishDialog(EditorDialog::OPEN);
    EndOpening();
}

void OpenDialog::OpenSelected(MapCreator& editor) {
    const std::optional<std::string> directory = GetMapDirectory();
    if (!directory) {
        Log::Write("Loading failed!");
        CloseList(editor);
        return;
    }
    const std::string fileName = Vireo::WideToUtf8(fileButtons[selectedFile].GetText());
    const std::string path = *directory + fileName;
    const std::string name = fileName.substr(0, fileName.size() - EXTENSION_LENGTH);
    Log::Write("Loading from " + path);
    Log::Write(name);
    // A file the loader refuses must not become the target of the next save: that save would
    // write the map still in the editor over it.
    bool loaded = false;
    editor.history.ReplaceMap(EditKind::OPEN, "open " + fileName, editor.Edited(), [&] {
        loaded = editor.world.Load(Vireo::Utf8ToWide(path));
        if (!loaded) {
            return false;
        }
        editor.hasFileName = true;
        editor.mapName = name;
        return true;
    });
    // Just read from its file, the map holds nothing to lose.
    if (loaded) {
        editor.history.MarkSaved();
    }
    CloseList(editor);
}

void OpenDialog::Update(MapCreator& editor, Vireo::Engine& engine) {
    const int halfWidth = engine.display->GetWindowWidth() / 2;
    const int halfHeight = engine.display->GetWindowHeight() / 2;
    ScrollWithWheel(engine);
    editor.confirmButton.SetText(Vireo::Tr("Open"));
    editor.confirmButton.SetRect(LeftButtonRect(halfWidth, halfHeight + 150));
    editor.confirmButton.Update(engine);
    editor.cancelButton.SetRect(RightButtonRect(halfWidth, halfHeight + 150));
    editor.cancelButton.Update(engine);
    UpdateThumb(engine, halfWidth, halfHeight);
    DragThumb(engine);
    BuildList(halfWidth, halfHeight);
    UpdateRows(engine, halfWidth, halfHeight);
    if (IsActivated(editor.confirmButton, engine) && fileSelected) {
        OpenSelected(editor);
    }
    if (IsActivated(editor.cancelButton, engine)) {
        CloseList(editor);
    }
}

void OpenDialog::Draw(MapCreator& editor, Vireo::Engine& engine) {
    Vireo::Display& display = *engine.display;
    const int width = display.GetWindowWidth();
    const int height = display.GetWindowHeight();
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    const Rect panel = CentredPanel(halfWidth, halfHeight, OPEN_PANEL_HEIGHT);
    const Rect viewport = Viewport(width, height);
    display.FillRect(panel, PANEL_COLOR);
    display.NotePanel(panel);
    display.FillRect(viewport, WHITE);
    for (Vireo::GUIButton& row : fileButtons) {
        if (ScrolledRow(row, scrollOffset).Intersects(viewport)) {
            row.Draw(engine);
        }
    }
    display.FillRect(Rect(halfWidth + 118, halfHeight - 180, TRACK_WIDTH, VIEWPORT_HEIGHT),
                     TRACK_COLOR);
    // The bands hide the parts of rows that stick out of the viewport.
    display.FillRect(Rect(halfWidth - 130, halfHeight - 200, 260, 20), PANEL_COLOR);
    display.FillRect(Rect(halfWidth - 130, halfHeight + 130, 260, 70), PANEL_COLOR);
    display.OutlineRect(viewport, DialogLook::INK_COLOR);
    display.OutlineRect(panel, DialogLook::INK_COLOR);
    editor.confirmButton.Draw(engine);
    editor.cancelButton.Draw(engine);
    scrollThumb.Draw(engine);
}

}  // namespace Tessaly
