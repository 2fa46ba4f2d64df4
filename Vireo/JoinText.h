#pragma once

#include <array>    // Required for: std::array
#include <cstddef>  // Required for: std::size_t

namespace Vireo {

// Joins string constants into one at compile time, for a constant text with a part that comes
// from elsewhere (a generated header) where literals alone could be joined by writing them side
// by side. The result holds the terminating zero: data() of a constexpr result is a constant C
// string.
template <typename Char, std::size_t... Sizes>
constexpr std::array<Char, (Sizes + ...) - sizeof...(Sizes) + 1> JoinText(
    const Char (&... parts)[Sizes]) {
    std::array<Char, (Sizes + ...) - sizeof...(Sizes) + 1> joined{};
    std::size_t at = 0;
    for (const Char* part : {static_cast<const Char*>(parts)...}) {
        while (*part != Char()) {
            joined[at++] = *part++;
        }
    }
    return joined;
}

}  // namespace Vireo
