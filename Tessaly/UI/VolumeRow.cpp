/*
 * Runs one volume row: Place lays out the two buttons from the window's centre and updates them,
 * React turns their presses into volume steps, and Draw paints the row. The constructor gives the
 * buttons no rectangle, so Place has to come first. The settings object holds the volume itself;
 * shown is a copy, kept because Draw is not handed the settings.
 */
#include "Tessaly/UI/VolumeRow.h"

#include <SDL_mixer.h>  // Required for: Mix_PlayingMusic()

#include <string>

#include "Tessaly/Files/Settings.h"
#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/UI/ButtonFocus.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/Translation.h"

namespace Tessaly {

namespace {

using AssetKeys::SMALL_FONT;

constexpr int BUTTON_HEIGHT = 25;
constexpr int LABEL_GAP = 10;
constexpr int LABEL_DROP = 5;
const Vireo::Color TEXT_COLOR(0, 0, 0, 255);

void StyleStepButton(Vireo::GUIButton& button, const char16_t* caption) {
    button.fontKey = SMALL_FONT;
    button.SetText(caption);
}

}  // namespace

VolumeRow::VolumeRow(VolumeGroup rowGroup, const char* rowLabel, int top)
    : group(rowGroup), label(rowLabel), rowY(top) {
    StyleStepButton(downButton, u"-");
    StyleStepButton(upButton, u"+");
    // The sounds row answers with a sample at the new volume instead.
    if (group == VolumeGroup::MUSIC) {
        downButton.pressSound = AssetKeys::BUTTON_SOUND;
        upButton.pressSound = AssetKeys::BUTTON_SOUND;
    }
}

int& VolumeRow::VolumeIn(Settings& settings) const {
    return group == VolumeGroup::MUSIC ? settings.musicVolume : settings.soundVolume;
}

// Steps through a reference into settings, so the new value is already stored there when Save
// runs. The audio volume is set before anything is played, so the sample sounds at the new level.
void VolumeRow::Change(Vireo::Engine& engine, Settings& settings, int direction) {
    int& volume = VolumeIn(settings);
    volume = Settings::StepVolume(volume, direction);
    if (group == VolumeGroup::MUSIC) {
        engine.audio.SetMusicVolume(volume);
        // Music that is already playing goes on, so repeated steps don't restart it.
        if (Mix_PlayingMusic() == 0) {
            engine.audio.PlayMusic(AssetKeys::TITLE_MUSIC);
        }
    } else {
        engine.audio.SetSoundVolume(volume);
        engine.audio.PlaySoundEffect(AssetKeys::LIGHT_SOUND);
    }
    settings.Save();
}

void VolumeRow::Place(Vireo::Engine& engine, const Settings& settings) {
    const int halfWidth = engine.display->GetWindowWidth() / 2;
    downButton.SetRect(Vireo::Rect(halfWidth, rowY, STEP_BUTTON_WIDTH, BUTTON_HEIGHT));
    // In an 800-pixel window the down button covers 400 to 430, the value has the 80 pixels up to
    // 510, and this button starts there.
    upButton.SetRect(Vireo::Rect(halfWidth + STEP_BUTTON_WIDTH + VALUE_WIDTH, rowY,
                                 STEP_BUTTON_WIDTH, BUTTON_HEIGHT));
    downButton.Update(engine);
    upButton.Update(engine);
    // Chosen here again because VolumeIn needs settings it may change, and these are const.
    shown = group == VolumeGroup::MUSIC ? settings.musicVolume : settings.soundVolume;
}

void VolumeRow::React(Vireo::Engine& engine, Settings& settings) {
    if (ButtonFocus::Pressed(downButton, engine)) {
        Change(engine, settings, -1);
    }
    // Not an else: if both buttons fire in one tick, both steps run, down first.
    if (ButtonFocus::Pressed(upButton, engine)) {
        Change(engine, settings, 1);
    }
    // Read again after the steps, or Draw would show the value from before the press.
    shown = VolumeIn(settings);
}

void VolumeRow::Draw(Vireo::Engine& engine) {
    Vireo::Display& display = *engine.display;
    const int halfWidth = display.GetWindowWidth() / 2;
    Vireo::Font* font = engine.fonts.GetFont(SMALL_FONT);
    display.DrawText(font, Vireo::Tr(label),
                     Vireo::Rect(halfWidth - LABEL_GAP, rowY + LABEL_DROP, 0, 0), TEXT_COLOR,
                     Vireo::ALIGN_RIGHT);
    downButton.Draw(engine);
    display.DrawText(
        font, Vireo::Utf8ToWide(std::to_string(shown)),
        Vireo::Rect(halfWidth + STEP_BUTTON_WIDTH + VALUE_WIDTH / 2, rowY + LABEL_DROP, 0, 0),
        TEXT_COLOR, Vireo::ALIGN_CENTER);
    upButton.Draw(engine);
}

}  // namespace Tessaly
