/*
 * Runs the screen on which a level is picked: tiles for the shipped levels, the generated row, a
 * scrolling list of the player's own maps, "Back" and a button to watch a level. BuildList fills
 * the lists once and again after each switch away; Update then styles, places, enables and reads
 * the buttons every tick. A choice is only noted in target and the chosen fields while the fade
 * starts, and SwitchWhenCovered carries it out later. Keyboard focus is an index into the order
 * Buttons() returns, which the scrolling and focus methods count on.
 */
#include "Tessaly/Menus/LevelSelect.h"

#include <SDL_mixer.h>  // Required for: Mix_FadeOutMusic(), Mix_HaltMusic()

#include <algorithm>
#include <cstdlib>  // Required for: std::abs()
#include <ctime>    // Required for: std::time(), for today's daily level
#include <optional>

#include "Tessaly/Files/Controls.h"
#include "Tessaly/Files/MapDirectory.h"
#include "Tessaly/Play/GameScreen.h"
#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/UI/ButtonStyle.h"
#include "Tessaly/UI/Fade.h"
#include "Vireo/CameraOff.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/TextConversion.h"
#include "Vireo/Translation.h"

namespace Tessaly {

namespace {

using AssetKeys::BACKGROUND_TEXTURE;
using AssetKeys::LARGE_FONT;
using AssetKeys::SMALL_FONT;

constexpr int TITLE_TOP = 30;
constexpr int TILES_TOP = 100;
// Room under each tile for two lines of its record.
constexpr int TILE_ROW_PITCH = LevelSelect::TILE_SIZE + 44;
// Two lines of 18 with a gap of 4 above and below fill the 44 that TILE_ROW_PITCH adds to a tile,
// so these numbers change together.
constexpr int DETAIL_GAP = 4;
constexpr int DETAIL_LINE = 18;
constexpr int MAPS_LABEL_GAP = 10;
constexpr int MAPS_LABEL_HEIGHT = 44;
constexpr int MAP_ROW_HEIGHT = 30;
constexpr int MAP_GAP = 28;
constexpr int MAPS_MARGIN = 60;
// The space kept under the own maps for "Back".
constexpr int BOTTOM_SPACE = 110;
constexpr int BACK_LIFT = 60;
constexpr int MUSIC_FADE_MS = 2500;

const Vireo::Color LOCKED_TEXT(120, 120, 120, 255);
const Vireo::Color LOCKED_FILL(35, 35, 35, 255);
const Vireo::Color LOCKED_BORDER(80, 80, 80, 255);
const Vireo::Color OPEN_FILL(40, 40, 40, 255);
const Vireo::Color OPEN_HOVER_FILL(70, 70, 70, 255);
const Vireo::Color FINISHED_TEXT(255, 205, 130, 255);
const Vireo::Color FINISHED_FILL(80, 45, 0, 255);
const Vireo::Color FINISHED_HOVER_FILL(120, 68, 0, 255);

// Uses the button's present size, so an autoSize button must have been updated first or it ends up
// off centre.
void PlaceCentred(Vireo::GUIButton& button, int centerX, int centerY) {
    button.SetRect(Vireo::Rect(centerX - button.position.w / 2, centerY - button.position.h / 2,
                               button.position.w, button.position.h));
}

// The text keeps one colour in every state and a click looks like hovering. Passing the same fill
// twice therefore gives a tile that does not react to the pointer, as the locked ones do.
void StyleTile(Vireo::GUIButton& button, const Vireo::Color& text, const Vireo::Color& fill,
               const Vireo::Color& hoverFill, const Vireo::Color& border) {
    button.textColor = text;
    button.textHoverColor = text;
    button.textClickColor = text;
    button.backgroundColor = fill;
    button.backgroundHoverColor = hoverFill;
    button.backgroundClickColor = hoverFill;
    button.borderColor = border;
}

// Rounds up so that a part-filled row counts: if TILES_PER_ROW were 10, 11 tiles would give (11 +
// 9) / 10 = 2 rows. No tiles give 0.
int TileRows(std::size_t count) {
    return static_cast<int>((count + LevelSelect::TILES_PER_ROW - 1) / LevelSelect::TILES_PER_ROW);
}

}  // namespace

LevelSelect::LevelSelect() {
    StyleCaptionButton(backButton, Vireo::Tr("Back"));
    backButton.autoSize = true;
}

// Replaces both button lists, so pointers taken from Buttons() before this call no longer hold.
void LevelSelect::BuildList(const GameScreen& game) {
    // A negative count is raised to 0 first, as the cast to size_t would turn it into a huge one.
    levelButtons.assign(static_cast<std::size_t>(std::max(game.levelCount, 0)), {});
    for (std::size_t index = 0; index < levelButtons.size(); ++index) {
        Vireo::GUIButton& tile = levelButtons[index];
        tile.SetText(Vireo::Utf8ToWide(std::to_string(index + 1)));
        tile.fontKey = LARGE_FONT;
        tile.drawBackground = true;
        tile.drawBorder = true;
    }
    // Without a map folder the list stays empty and the screen still works; Draw then shows the
    // line about no saved maps.
    const std::optional<std::string> folder = GetMapDirectory();
    mapFolder = folder.value_or("");
    // The editor's own listing and order, so a map is found where the open list shows it.
    mapNames = folder ? MapFilesOf(ListDirectory(*folder)) : std::vector<std::string>{};
    mapButtons.assign(mapNames.size(), {});
    for (std::size_t index = 0; index < mapNames.size(); ++index) {
        const std::string& name = mapNames[index];
        // The caption leaves off the last four characters, so an eight-character file name shows
        // its first four. mapNames keeps the full name at the same index, for opening the file.
        StyleCaptionButton(mapButtons[index],
                           Vireo::Utf8ToWide(name.substr(0, name.size() - 4)).c_str());
        mapButtons[index].fontKey = SMALL_FONT;
        mapButtons[index].autoSize = true;
    }
    generatedRow.Build(game.progress, DateOf(std::time(nullptr)));
    firstMapRow = 0;
    listed = true;
}

// The rows below the tiles move down with the number of levels: two tile rows put this at 100 + 2
// * (TILE_SIZE + 44) + 10.
int LevelSelect::GeneratedRowTop() const {
    return TILES_TOP + TileRows(levelButtons.size()) * TILE_ROW_PITCH + MAPS_LABEL_GAP;
}

int LevelSelect::MapRowsTop() const {
    return GeneratedRowTop() + GeneratedRow::HEIGHT + MAPS_LABEL_HEIGHT;
}

// At least one row, even when the window leaves no room, so the list can still be scrolled. With a
// height of 720 and the maps starting at 400, (720 - 110 - 400) / 30 gives 7 rows.
int LevelSelect::VisibleMapRows(int windowHeight) const {
    return std::max(1, (windowHeight - BOTTOM_SPACE - MapRowsTop()) / MAP_ROW_HEIGHT);
}

void LevelSelect::PlaceButtons(int windowWidth, int windowHeight) {
    // With fewer levels than fit in a row, the width is that of the tiles there are, so a short
    // row is centred too. The max below keeps the gaps from going negative when there are no
    // levels.
    const int perRow = std::min<int>(TILES_PER_ROW, static_cast<int>(levelButtons.size()));
    const int rowWidth = perRow * TILE_SIZE + std::max(perRow - 1, 0) * TILE_GAP;
    const int left = windowWidth / 2 - rowWidth / 2;
    for (std::size_t index = 0; index < levelButtons.size(); ++index) {
        const int column = static_cast<int>(index) % TILES_PER_ROW;
        const int row = static_cast<int>(index) / TILES_PER_ROW;
        levelButtons[index].SetRect(Vireo::Rect(left + column * (TILE_SIZE + TILE_GAP),
                                                TILES_TOP + row * TILE_ROW_PITCH, TILE_SIZE,
                                                TILE_SIZE));
    }
    // The last argument comes to 44 - 2 * 4 = 36, the height of the two detail lines under a tile.
    watch.Place(levelButtons, TILE_GAP, DETAIL_GAP, TILE_ROW_PITCH - TILE_SIZE - 2 * DETAIL_GAP);
    // Own maps flow left to right and wrap; rows above firstMapRow or below the room left are
    // hidden.
    const int visibleRows = VisibleMapRows(windowHeight);
    // Refilled in step with mapButtons, one row number for each map, so both can be read with the
    // same index. Rows count from the top of the whole list, not from the first one shown.
    mapRows.clear();
    int x = MAPS_MARGIN;
    int row = 0;
    for (Vireo::GUIButton& button : mapButtons) {
        // In a window 800 wide the limit is 740: a button 150 wide at x 600 would reach 750 and
        // wraps. The first test keeps a caption wider than the window on the row it starts,
        // instead of leaving an empty row before it.
        if (x > MAPS_MARGIN && x + button.position.w > windowWidth - MAPS_MARGIN) {
            x = MAPS_MARGIN;
            ++row;
        }
        const int shownRow = row - firstMapRow;
        button.visible = shownRow >= 0 && shownRow < visibleRows;
        mapRows.push_back(row);
        // Hidden buttons get a place as well: with firstMapRow 2, row 1 lies 30 pixels above
        // MapRowsTop(). ScrollMaps tells from this whether the last map is hidden above or below
        // the shown rows.
        button.SetRect(Vireo::Rect(x, MapRowsTop() + shownRow * MAP_ROW_HEIGHT, button.position.w,
                                   button.position.h));
        x += button.position.w + MAP_GAP;
    }
    PlaceCentred(backButton, windowWidth / 2, windowHeight - BACK_LIFT);
}

void LevelSelect::StyleTiles(const GameScreen& game) {
    for (std::size_t index = 0; index < levelButtons.size(); ++index) {
        const int level = static_cast<int>(index) + 1;
        Vireo::GUIButton& tile = levelButtons[index];
        // Finished is asked before unlocked, so a passed level keeps its finished look whatever
        // IsUnlocked says.
        if (game.progress.IsFinished(level)) {
            StyleTile(tile, FINISHED_TEXT, FINISHED_FILL, FINISHED_HOVER_FILL, CAPTION_COLOR);
        } else if (game.progress.IsUnlocked(level)) {
            StyleTile(tile, CAPTION_COLOR, OPEN_FILL, OPEN_HOVER_FILL, CAPTION_COLOR);
        } else {
            StyleTile(tile, LOCKED_TEXT, LOCKED_FILL, LOCKED_FILL, LOCKED_BORDER);
        }
    }
}

// Works on the places and visibility of the previous tick, since it runs before PlaceButtons; the
// new firstMapRow takes effect in the same tick.
void LevelSelect::ScrollMaps(const Vireo::Engine& engine) {
    if (engine.mouse.IsWheelMoved(0)) {
        firstMapRow = std::max(0, firstMapRow - 1);
    }
    // Scrolls on only while the last map is hidden below the shown rows. Once it is visible there
    // is nothing more to bring in, and firstMapRow stops growing.
    if (engine.mouse.IsWheelMoved(1) && !mapButtons.empty() && !mapButtons.back().visible &&
        mapButtons.back().position.y >= MapRowsTop()) {
        ++firstMapRow;
    }
}

// Scrolls one row ahead of the focus. It has to run before focus.Update, because hidden maps are
// disabled: the row the key leads to must be shown and enabled before the focus looks for it.
void LevelSelect::ScrollWithFocus(const Vireo::Engine& engine, int windowHeight) {
    // Turns the focus index into a map index by taking off the buttons listed before the maps.
    // With 12 tiles and the 2 generated buttons, focus 17 is map 3; tiles give a negative number,
    // and "Back" one past the end.
    const int map = focus.focused - static_cast<int>(levelButtons.size()) -
                    static_cast<int>(generatedRow.Buttons().size());
    if (map < 0 || map >= static_cast<int>(mapRows.size())) {
        return;
    }
    const int row = mapRows[static_cast<std::size_t>(map)];
    const int lastShownRow = firstMapRow + VisibleMapRows(windowHeight) - 1;
    // Only from the last row shown, and only if the list has a further row; from other rows the
    // next one is already in view.
    if (engine.actions.IsPressed(ACTION_MENU_DOWN) && row == lastShownRow && row < mapRows.back()) {
        ++firstMapRow;
    }
    if (engine.actions.IsPressed(ACTION_MENU_UP) && row == firstMapRow && firstMapRow > 0) {
        --firstMapRow;
    }
}

// Corrects a focus step that jumped over the visible maps, either from outside the list or from a
// map straight out of it. The index before the step is compared with focus.focused, and if a map
// lies in between, the focus is moved there instead.
void LevelSelect::KeepMapsOnTheWay(const Vireo::Engine& engine, int before) {
    const int tiles = static_cast<int>(levelButtons.size());
    const int firstMap = tiles + static_cast<int>(generatedRow.Buttons().size());
    const int back = firstMap + static_cast<int>(mapButtons.size());
    const bool fromMap = before >= firstMap && before < back;
    // The row is looked up only for a map, as mapRows has no entry for the other buttons.
    const int fromRow = fromMap ? mapRows[static_cast<std::size_t>(before - firstMap)] : 0;
    // Up from Back or a map that left the maps, or down from the generated row or a map to Back.
    const bool up = engine.actions.IsPressed(ACTION_MENU_UP) && (before == back || fromMap) &&
                    focus.focused < firstMap;
    const bool down = engine.actions.IsPressed(ACTION_MENU_DOWN) &&
                      ((before >= tiles && before < firstMap) || fromMap) && focus.focused == back;
    // Past this point before is "Back", a generated button or a map, so it can be used as an index
    // into Buttons() even though it may be out of range in other cases.
    if (!up && !down) {
        return;
    }
    const std::vector<Vireo::GUIButton*> buttons = Buttons();
    const Vireo::GUIButton& from = *buttons[static_cast<std::size_t>(before)];
    const int fromX = from.position.x + from.position.w / 2;
    int chosen = -1;
    int chosenRow = 0;
    int chosenSideways = 0;
    for (std::size_t map = 0; map < mapButtons.size(); ++map) {
        const Vireo::GUIButton& button = mapButtons[map];
        const int row = mapRows[map];
        // Coming from a map, only rows farther on in the direction of the key count; coming from
        // outside the list, every visible row does.
        const bool onTheWay = up ? (!fromMap || row < fromRow) : (!fromMap || row > fromRow);
        if (!button.visible || !button.enabled || !onTheWay) {
            continue;
        }
        const int sideways = std::abs(button.position.x + button.position.w / 2 - fromX);
        // The nearest row wins first, the smallest sideways distance second. Going up from "Back"
        // with rows 2 and 3 shown, row 3 is taken, and in it a map 40 pixels to the side beats one
        // 90 away. On a tie the earlier map stays.
        const bool nearerRow = chosen < 0 || (up ? row > chosenRow : row < chosenRow);
        if (nearerRow || (row == chosenRow && sideways < chosenSideways)) {
            chosen = firstMap + static_cast<int>(map);
            chosenRow = row;
            chosenSideways = sideways;
        }
    }
    // With no map on the way, the step the focus made stands.
    if (chosen < 0) {
        return;
    }
    // The flag on the button and the index in focus describe the same thing, so both are moved
    // together; otherwise two buttons would be marked as focused.
    buttons[static_cast<std::size_t>(focus.focused)]->focused = false;
    focus.focused = chosen;
    buttons[static_cast<std::size_t>(chosen)]->focused = true;
}

// Hidden maps are updated too, because PlaceButtons needs the width of every map to wrap the rows,
// including those scrolled away.
void LevelSelect::UpdateButtons(Vireo::Engine& engine) {
    for (Vireo::GUIButton& tile : levelButtons) {
        tile.Update(engine);
    }
    generatedRow.Update(engine);
    for (Vireo::GUIButton& button : mapButtons) {
        button.Update(engine);
    }
    backButton.Update(engine);
    watch.button.Update(engine);
}

// The order is relied on elsewhere: tiles, generated row, maps, "Back", watch button.
// ScrollWithFocus and KeepMapsOnTheWay compute their indices from it, so a new button before the
// maps or "Back" must be counted there as well. The pointers hold until BuildList runs again.
std::vector<Vireo::GUIButton*> LevelSelect::Buttons() {
    std::vector<Vireo::GUIButton*> buttons;
    for (Vireo::GUIButton& tile : levelButtons) {
        buttons.push_back(&tile);
    }
    for (Vireo::GUIButton* button : generatedRow.Buttons()) {
        buttons.push_back(button);
    }
    for (Vireo::GUIButton& button : mapButtons) {
        buttons.push_back(&button);
    }
    buttons.push_back(&backButton);
    buttons.push_back(&watch.button);
    return buttons;
}

// Has to follow PlaceButtons, which decides the visibility that the maps' state is taken from.
void LevelSelect::SetButtonsEnabled(bool enabled, const GameScreen& game) {
    for (std::size_t index = 0; index < levelButtons.size(); ++index) {
        levelButtons[index].enabled =
            enabled && game.progress.IsUnlocked(static_cast<int>(index) + 1);
    }
    generatedRow.SetEnabled(enabled);
    for (Vireo::GUIButton& button : mapButtons) {
        button.enabled = enabled && button.visible;
    }
    backButton.enabled = enabled;
    watch.button.enabled = enabled && watch.level > 0;
}

void LevelSelect::SwitchWhenCovered(Fade& fade, Vireo::Engine& engine, GameScreen& game) {
    // A fade this screen did not start (the one that brought it in) or one still covering.
    if (target == SCREEN_LEVEL_SELECT || fade.rising) {
        return;
    }
    // Takes this screen's place on top of the stack instead of being pushed above it.
    engine.screens.back() = target;
    // Cuts off whatever is left of the music fade begun in Choose before another track starts.
    Mix_HaltMusic();
    if (target == SCREEN_REPLAY) {
        // Left for TakeWatchedLevel to hand over, as the replay is not started here.
        watchedLevel = chosenLevel;
        engine.audio.PlayMusic(AssetKeys::GAME_MUSIC);
    } else if (target == SCREEN_MAKING) {
        game.generated.Request(chosenGenerated);
    } else if (target == SCREEN_GAME) {
        // A level of 0 stands for one of the player's own maps. Folder and name are joined as they
        // are, so mapFolder has to end with its separator.
        if (chosenLevel > 0) {
            game.PlayShippedLevel(chosenLevel);
        } else {
            game.PlayOwnMap(mapFolder + chosenMap);
        }
        engine.audio.PlayMusic(AssetKeys::GAME_MUSIC);
    } else {
        engine.audio.PlayMusic(-1, AssetKeys::TITLE_MUSIC);
    }
    // This screen's own id means that no switch is pending, so the fade that later brings the
    // screen back in does not trigger another.
    target = SCREEN_LEVEL_SELECT;
    // Read afresh next time: a level may be passed or a map saved meanwhile.
    listed = false;
}

// Only notes the wish and starts the fades of picture and music. While fade.active is set, Update
// does not reach TakeChoice, so a later click cannot replace the choice before the switch.
void LevelSelect::Choose(ScreenId screen, Fade& fade) {
    fade.active = true;
    Mix_FadeOutMusic(MUSIC_FADE_MS);
    target = screen;
}

// The first match wins and the rest is skipped, so one tick yields at most one choice, with "Back"
// ahead of everything else.
void LevelSelect::TakeChoice(Fade& fade, Vireo::Engine& engine, const GameScreen& game) {
    if (backButton.clicked || engine.actions.IsPressed(ACTION_BACK)) {
        Choose(SCREEN_MAIN_MENU, fade);
        return;
    }
    // Before the tiles: the button lies under the pointer on its own, never over a tile.
    if (watch.button.clicked && watch.level > 0) {
        chosenLevel = watch.level;
        Choose(SCREEN_REPLAY, fade);
        return;
    }
    for (std::size_t index = 0; index < levelButtons.size(); ++index) {
        const int level = static_cast<int>(index) + 1;
        if (levelButtons[index].clicked && game.progress.IsUnlocked(level)) {
            chosenLevel = level;
            Choose(SCREEN_GAME, fade);
            return;
        }
    }
    // Both generated levels take this way; chosenGenerated keeps the request until the window is
    // covered.
    if (const std::optional<GeneratedLevel> wanted = generatedRow.Choice()) {
        chosenGenerated = *wanted;
        Choose(SCREEN_MAKING, fade);
        return;
    }
    for (std::size_t index = 0; index < mapButtons.size(); ++index) {
        if (mapButtons[index].clicked && mapButtons[index].visible) {
            // Must be reset, or a shipped level chosen earlier would be played instead of the map.
            chosenLevel = 0;
            chosenMap = mapNames[index];
            Choose(SCREEN_GAME, fade);
            return;
        }
    }
}

// The order matters: scrolling sets firstMapRow, placing turns it into positions and visibility,
// enabling follows visibility, and only then are focus and clicks read.
void LevelSelect::Update(Fade& fade, Vireo::Engine& engine, GameScreen& game) {
    if (!listed) {
        BuildList(game);
    }
    StyleTiles(game);
    const int width = engine.display->GetWindowWidth();
    const int height = engine.display->GetWindowHeight();
    ScrollMaps(engine);
    if (!fade.active) {
        ScrollWithFocus(engine, height);
    }
    // Once to take each caption's size, once more so the hit boxes follow the new places.
    UpdateButtons(engine);
    PlaceButtons(width, height);
    generatedRow.Place(engine, MAPS_MARGIN, GeneratedRowTop());
    // During a fade, in or out, the buttons are disabled and updated once more in that state, and
    // no choice is read. Only a pending switch is carried out.
    if (fade.active) {
        SetButtonsEnabled(false, game);
        UpdateButtons(engine);
        SwitchWhenCovered(fade, engine, game);
        return;
    }
    SetButtonsEnabled(true, game);
    UpdateButtons(engine);
    // Kept from before the focus moves, so that KeepMapsOnTheWay can tell where the step began.
    const int before = focus.focused;
    focus.Update(engine, Buttons());
    KeepMapsOnTheWay(engine, before);
    // Before TakeChoice, which reads watch.level to know which level the watch button stands for.
    watch.Follow(levelButtons, game.progress);
    TakeChoice(fade, engine, game);
}

// Hands the level over once: it is cleared on reading, so a second call gives 0 until another
// level is chosen to watch.
int LevelSelect::TakeWatchedLevel() {
    const int level = watchedLevel;
    watchedLevel = 0;
    return level;
}

// Gathers the state that changes how the screen looks, such as scroll position, boxes, hover,
// click and focus. A new field that alters the drawing belongs in here as well, or the key stays
// the same when the picture changes.
Vireo::PictureKey LevelSelect::Picture() const {
    Vireo::PictureKey key;
    key.Add(listed).Add(firstMapRow);
    for (const Vireo::GUIButton* button :
         {&generatedRow.dailyButton, &generatedRow.endlessButton}) {
        key.Add(button->box).Add(button->hovered).Add(button->clicked).Add(button->focused);
    }
    for (const std::vector<Vireo::GUIButton>* buttons : {&levelButtons, &mapButtons}) {
        // The size goes in before the entries, so a button moving from one list to the other
        // cannot leave the same sequence of values.
        key.Add(static_cast<std::int64_t>(buttons->size()));
        for (const Vireo::GUIButton& button : *buttons) {
            key.Add(button.box).Add(button.visible).Add(button.hovered).Add(button.clicked);
            key.Add(button.focused);
        }
    }
    key.Add(backButton.box).Add(backButton.hovered).Add(backButton.clicked);
    key.Add(backButton.focused);
    key.Add(watch.level).Add(watch.button.box).Add(watch.button.visible);
    key.Add(watch.button.hovered).Add(watch.button.clicked).Add(watch.button.focused);
    return key;
}

void LevelSelect::DrawTileDetails(Vireo::Engine& engine, const GameScreen& game) {
    Vireo::Display& display = *engine.display;
    Vireo::Font* small = engine.fonts.GetFont(SMALL_FONT);
    for (std::size_t index = 0; index < levelButtons.size(); ++index) {
        const int level = static_cast<int>(index) + 1;
        const Vireo::Rect& tile = levelButtons[index].position;
        const int centerX = tile.x + tile.w / 2;
        const int top = tile.y + tile.h + DETAIL_GAP;
        // A finished level shows its records, a locked one the word "locked", and an open one not
        // yet passed shows nothing.
        if (game.progress.IsFinished(level)) {
            const LevelRecord record = game.progress.Record(level);
            if (record.withHint) {
                // Drawn inside the tile at its top edge, since the two lines below it are taken by
                // light and ticks.
                display.DrawText(small, Vireo::Tr("with a hint"),
                                 Vireo::Rect(centerX, tile.y + DETAIL_GAP, 0, 0), FINISHED_TEXT,
                                 Vireo::ALIGN_CENTER);
            }
            // Translators: the most light a finished level was left with.
            const Vireo::WideString light =
                Vireo::TrFill("light %s", {std::to_string(static_cast<int>(record.bestLight))});
            const Vireo::WideString ticks =
                Vireo::TrCount("%d tick", "%d ticks", record.fewestTicks);
            display.DrawText(small, light, Vireo::Rect(centerX, top, 0, 0), FINISHED_TEXT,
                             Vireo::ALIGN_CENTER);
            display.DrawText(small, ticks, Vireo::Rect(centerX, top + DETAIL_LINE, 0, 0),
                             FINISHED_TEXT, Vireo::ALIGN_CENTER);
        } else if (!game.progress.IsUnlocked(level)) {
            display.DrawText(small, Vireo::Tr("locked"), Vireo::Rect(centerX, top, 0, 0),
                             LOCKED_TEXT, Vireo::ALIGN_CENTER);
        }
    }
}

void LevelSelect::Draw(Vireo::Engine& engine, const GameScreen& game) {
    Vireo::Display& display = *engine.display;
    // Lives until the end of the method, so everything drawn below comes under it.
    const Vireo::CameraOff windowPixels(display);
    const int width = display.GetWindowWidth();
    display.DrawTexture(engine.textures.GetTexture(BACKGROUND_TEXTURE),
                        Vireo::Rect(0, 0, width, display.GetWindowHeight()));
    Vireo::Font* large = engine.fonts.GetFont(LARGE_FONT);
    display.DrawText(large, Vireo::Tr("Levels"), Vireo::Rect(width / 2, TITLE_TOP, 0, 0),
                     CAPTION_COLOR, Vireo::ALIGN_CENTER);
    for (Vireo::GUIButton& tile : levelButtons) {
        tile.Draw(engine);
    }
    DrawTileDetails(engine, game);
    // Drawn after the details, so it lies on top where the two meet.
    if (watch.button.visible) {
        watch.button.Draw(engine);
    }
    generatedRow.Draw(engine);
    // MapRowsTop() already includes the label's height, so subtracting it puts the label right
    // under the generated row.
    display.DrawText(large, Vireo::Tr("My levels"),
                     Vireo::Rect(MAPS_MARGIN, MapRowsTop() - MAPS_LABEL_HEIGHT, 0, 0),
                     CAPTION_COLOR, Vireo::ALIGN_LEFT);
    if (mapButtons.empty()) {
        display.DrawText(
            engine.fonts.GetFont(SMALL_FONT), Vireo::Tr("No maps saved in the editor yet."),
            Vireo::Rect(MAPS_MARGIN, MapRowsTop(), 0, 0), CAPTION_COLOR, Vireo::ALIGN_LEFT);
    }
    for (Vireo::GUIButton& button : mapButtons) {
        // Hidden maps have places outside the shown rows and would be drawn over the generated row
        // or "Back".
        if (button.visible) {
            button.Draw(engine);
        }
    }
    backButton.Draw(engine);
}

}  // namespace Tessaly
