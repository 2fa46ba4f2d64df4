#pragma once

#include <cstdint>
#include <string>

#include "Tessaly/Generator/LevelMaking.h"
#include "Tessaly/UI/ButtonFocus.h"
#include "Vireo/GUIButton.h"
#include "Vireo/TextConversion.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

class Fade;
class GameScreen;

// "Making a level…": shown while the generator makes and proves the level the play screen asked
// for (GeneratedPlay::Request), on a worker, with a row of dots that moves on every tick so that
// the player sees the game is alive. The proved level starts on the play screen. Cancel, Escape
// or the pad's B call the making off and return to the level select. A generator that gives up
// shows its line, with Back.
class MakingScreen {
public:
    static constexpr int DOTS = 5;
    // Ticks each dot stays lit as the mark moves along.
    static constexpr int TICKS_PER_DOT = 8;

    MakingScreen();

    // One tick while the making screen is on top; fade is the screen manager's.
    void Update(Vireo::Engine& engine, Fade& fade, GameScreen& game);
    void Draw(Vireo::Engine& engine);

    // The dot lit in the progress mark now.
    int LitDot() const { return (ticks / TICKS_PER_DOT) % DOTS; }

    LevelMaking making;
    // The cancel button while making; Back once the generator has given up.
    Vireo::GUIButton cancelButton;
    ButtonFocus focus;
    // Ticks since the making started, for the moving mark.
    std::int64_t ticks = 0;
    // The generator gave up: its line, shown in place of the mark (English as logged, and as
    // shown).
    std::string failure;
    Vireo::WideString shownFailure;
    // What is being made, in the player's words (English as logged, and as shown).
    std::string caption;
    Vireo::WideString shownCaption;

private:
    void StartRequested(GameScreen& game);
    void PlayWhenMade(Vireo::Engine& engine, Fade& fade, GameScreen& game);
    void GoBack(Vireo::Engine& engine, Fade& fade);
};

}  // namespace Tessaly
