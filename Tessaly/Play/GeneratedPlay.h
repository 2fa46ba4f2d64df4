#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Tessaly/Generator/GeneratedLevel.h"
#include "Tessaly/World/World.h"
#include "Vireo/GUIButton.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

class Progress;

// The play screen's part for generated levels: which level is played and a copy of it to
// start again from (it has no file), its results in the progress file, the level that is to be
// made next, and the result panel's "Keep this level". A daily pass keeps the day's best; an
// endless pass lengthens the run and a failure ends it.
class GeneratedPlay {
public:
    GeneratedPlay();

    // Holds a copy of the level made for info, to start it again from. False (logged) when
    // there is no memory for the copy.
    bool Begin(const World& made, const GeneratedLevel& info);
    // Fills world with the level held, as it was made. False when there is no memory for it.
    bool CopyInto(World& world) const;

    // The result of the level played: the progress to keep it in.
    void RecordPass(Progress& progress, float lightLeft, std::int32_t ticks) const;
    void RecordFailure(Progress& progress) const;

    // Asks for a level to be made; the making screen takes the request.
    void Request(const GeneratedLevel& wanted) { request = wanted; }
    std::optional<GeneratedLevel> TakeRequest();
    // The way on from the result panel of an endless level: the run's next level after a pass,
    // a new run after a failure.
    void RequestNextEndless(const Progress& progress);

    // Places and updates "Keep this level" under the panel's row, before the panel's focus
    // takes its turn.
    void UpdateKeep(Vireo::Engine& engine, int panelRow);
    // After the focus: a press, by pointer or Confirm, saves the level among the player's maps
    // in dataFolder (empty: none to be had, so nothing is kept).
    void KeepWhenPressed(const std::string& dataFolder);
    void DrawKeep(Vireo::Engine& engine);

    bool IsDaily() const { return info.kind == GeneratedLevel::Kind::DAILY; }

    GeneratedLevel info;
    Vireo::GUIButton keepButton;
    // The file name the level was kept under; empty while it has not been.
    std::string keptName;

private:
    void Keep(const std::string& dataFolder);

    std::unique_ptr<World> level;
    std::optional<GeneratedLevel> request;
};

}  // namespace Tessaly
