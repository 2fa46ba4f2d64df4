#pragma once

#include "Vireo/GUIButton.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

class Settings;

// Which volume a row sets.
enum class VolumeGroup { MUSIC, SOUNDS };

// One volume on the option screen: a label, a "-" button, the volume in percent and a "+"
// button, on a row of its own. A press steps the volume by Settings::VOLUME_STEP, makes it
// heard at once and stores it in settings.ini.
class VolumeRow {
public:
    static constexpr int STEP_BUTTON_WIDTH = 30;
    static constexpr int VALUE_WIDTH = 80;

    VolumeRow(VolumeGroup rowGroup, const char* rowLabel, int top);

    // Places the buttons for the current window and tests the pointer. Called by the option
    // screen on every update, before the focus moves.
    void Place(Vireo::Engine& engine, const Settings& settings);
    // While no screen fade runs, after the focus moved: a press on either button (by the
    // pointer, or Confirm on the focused one) changes the volume. The music then plays at it
    // (the title music starts if nothing plays, so the level can be heard), or the light
    // pick-up plays at the new sounds volume. The settings are saved.
    void React(Vireo::Engine& engine, Settings& settings);

    void Draw(Vireo::Engine& engine);

    Vireo::GUIButton downButton;
    Vireo::GUIButton upButton;

private:
    int& VolumeIn(Settings& settings) const;
    void Change(Vireo::Engine& engine, Settings& settings, int direction);

    VolumeGroup group;
    // English, marked where the row is made, and translated where it is drawn.
    const char* label;
    int rowY;
    // The volume as last seen in the settings, for the draw.
    int shown = 0;
};

}  // namespace Tessaly
