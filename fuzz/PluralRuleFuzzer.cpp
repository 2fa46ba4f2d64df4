// PluralRule::Parse on an arbitrary Plural-Forms header. A rule that reads gives every count a
// form from 0 to its number of forms less one, large counts, zero and those that overflow a
// careless sum included.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "Vireo/PluralRule.h"
#include "fuzz/FuzzCheck.h"

namespace {

constexpr const char* TARGET = "PluralRuleFuzzer";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string header(reinterpret_cast<const char*>(data), size);
    Vireo::PluralRule rule;
    std::string reason;
    if (!rule.Parse(header, reason)) {
        return 0;
    }
    const auto check = [&rule](std::uint64_t count) {
        const int form = rule.FormFor(count);
        if (form < 0 || form >= rule.Forms()) {
            FuzzFail(TARGET, "count %llu has form %d of %d", static_cast<unsigned long long>(count),
                     form, rule.Forms());
        }
    };
    for (std::uint64_t count = 0; count <= 1000; ++count) {
        check(count);
    }
    for (const std::uint64_t count :
         {std::uint64_t{1} << 31, std::uint64_t{1} << 32, std::uint64_t{1} << 63,
          std::numeric_limits<std::uint64_t>::max(), std::uint64_t{1000000007}}) {
        check(count);
    }
    return 0;
}
