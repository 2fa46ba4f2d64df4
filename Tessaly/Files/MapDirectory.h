#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Tessaly {

// Where the level editor keeps its maps, and the game the player's progress: the per-user data
// folder of "Kestrow" / "Tessaly" ($XDG_DATA_HOME/Kestrow/Tessaly/ when XDG_DATA_HOME is an
// absolute path, otherwise ~/.local/share/Kestrow/Tessaly/), with a trailing separator. Made
// when it is missing. Empty (with an error line) when there is none to be had; the caller also
// says what is lost in its own words.
std::optional<std::string> GetMapDirectory();

// The names (UTF-8 as the file system holds them) of the entries of a directory that are not
// directories themselves, in the order the system lists them. A directory that cannot be read
// prints "Couldn't open the directory" on standard output and gives an empty list.
std::vector<std::string> ListDirectory(const std::string& directory);

// The ".sav" files of a listing as the open dialog shows them: names ending exactly in ".sav"
// (case matters), valid UTF-8, whose name without ".sav" the save dialog would accept (so never
// a hidden one, starting with a dot), in NaturalLess order.
std::vector<std::string> MapFilesOf(std::vector<std::string> names);

// The recovery maps of a listing, in a fixed order: ".recovery.sav", the one name of earlier
// versions, and those each game names for itself, ".recovery-<pid>-<random>.sav".
std::vector<std::string> RecoveryFilesOf(std::vector<std::string> names);

// The name this run of the game gives its recovery map: the process id and a random part, the
// same for the whole run, so that a game never writes over the recovery map of another game
// running at the same time.
const std::string& OwnRecoveryFileName();

// Whether a comes before b in a list of names as people count: runs of digits by their value
// (world2 before world10, map007 beside map7), everything else letter by letter without case
// (a before B). Names equal that way still keep one fixed order. For sorting any list of map
// or level names.
bool NaturalLess(const std::string& a, const std::string& b);

// Null when name may be used as the file name of a map (without ".sav"), otherwise a short
// reason to show the designer. A name is a file name in the map directory, never a path.
const char* MapNameProblem(const std::string& name);

}  // namespace Tessaly
