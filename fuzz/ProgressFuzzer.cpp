// Progress::Parse on arbitrary text. Progress that reads is written back to text that reads
// back to the same text, and every count it holds stays in its range as it is counted on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Tessaly/Files/Progress.h"
#include "fuzz/FuzzCheck.h"

namespace {

constexpr const char* TARGET = "ProgressFuzzer";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Tessaly::Progress progress;
    std::string reason;
    if (!progress.Parse(text, reason)) {
        return 0;
    }
    const std::string written = progress.Serialize();
    Tessaly::Progress again;
    if (!again.Parse(written, reason)) {
        FuzzFail(TARGET, "the progress written back does not read: %s", reason.c_str());
    }
    if (again.Serialize() != written) {
        FuzzFail(TARGET, "the progress written back reads as other progress");
    }
    // Counting on from whatever was read must stay in range (UBSan watches the arithmetic).
    progress.generated.PassEndlessLevel();
    progress.generated.EndEndlessRun();
    progress.RecordPass(1, 1.0f, 1);
    if (progress.StartLevel(Tessaly::Progress::MAX_LEVEL) < 1) {
        FuzzFail(TARGET, "a run would start before level 1");
    }
    return 0;
}
