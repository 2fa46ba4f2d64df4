#pragma once

#include <optional>
#include <string>

namespace Vireo {

// The per-user folder for a program's settings: $XDG_CONFIG_HOME/<organisation>/<application>/,
// or ~/.config/... when XDG_CONFIG_HOME is unset, empty or not an absolute path, with a
// trailing separator. Made, with its parents, when it is missing. None (logged) when there is
// no home to put it in or it cannot be made.
std::optional<std::string> GetConfigDirectory(const std::string& organisation,
                                              const std::string& application);

// The per-user folder for a program's data (saved files, progress): the same, under
// $XDG_DATA_HOME or ~/.local/share. Made private to the user when it is missing. A file in its
// place is still returned, as it would be by SDL's preference path: the listing or the save
// there then reports the failure. None (logged) when there is no home to put it in or it
// cannot be made.
std::optional<std::string> GetDataDirectory(const std::string& organisation,
                                            const std::string& application);

}  // namespace Vireo
