#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace Tools {

// generate [--seed N] [--size WxH] [--difficulty easy|normal|hard] OUT.sav: makes one proved
// level and writes it with the safe save. Returns 0 when it is written, 1 when no level could
// be made or saved (one error line on errors), and 2 for arguments it does not take, with the
// mistake in a few words in mistake ("--size 2000x2000: a size is WxH, ...").
int GenerateMap(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors,
                std::string& mistake);

// The sides a generated level may have, in tiles.
constexpr int MIN_GENERATED_SIDE = 3;
constexpr int MAX_GENERATED_SIDE = 1000;

}  // namespace Tools
