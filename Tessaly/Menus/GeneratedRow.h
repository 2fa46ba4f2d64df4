#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Tessaly/Generator/GeneratedLevel.h"
#include "Vireo/GUIButton.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

class Progress;

// The level select's row "Generated", under the campaign: "Daily level", with the best pass of
// today's level, and "Endless", with the run in play and the longest run. Each starts a level
// to be made by the generator.
class GeneratedRow {
public:
    // The height the row takes in the level select.
    static constexpr int HEIGHT = 54;

    GeneratedRow();

    // Reads the records to show from progress, for the day today.
    void Build(const Progress& progress, const CalendarDate& today);
    // Places the label at left and the buttons after it, on a line whose top is top. The
    // buttons must have been updated once, for their size.
    void Place(const Vireo::Engine& engine, int left, int top);
    void Update(Vireo::Engine& engine);
    void SetEnabled(bool enabled);
    std::vector<Vireo::GUIButton*> Buttons();

    // The level a button pressed in this tick asks for: today's, or the run's next with a
    // fresh seed.
    std::optional<GeneratedLevel> Choice() const;

    void Draw(Vireo::Engine& engine);

    Vireo::GUIButton dailyButton;
    Vireo::GUIButton endlessButton;
    // The small line beside each button.
    Vireo::WideString dailyDetail;
    Vireo::WideString endlessDetail;

private:
    CalendarDate day;
    int runLength = 0;
    int top = 0;
    int labelLeft = 0;
};

}  // namespace Tessaly
