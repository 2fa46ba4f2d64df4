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

}  // namespace Vireo
