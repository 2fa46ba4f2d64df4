// MessageCatalog::Parse on arbitrary bytes: no fault and no read outside the bytes, and a
// catalogue that reads translates, in and out of context, without one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Vireo/MessageCatalog.h"
#include "fuzz/FuzzCheck.h"

namespace {

constexpr const char* TARGET = "CatalogueFuzzer";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Vireo::MessageCatalog catalog;
    std::string reason;
    if (!catalog.Parse(bytes, reason)) {
        if (reason.empty()) {
            FuzzFail(TARGET, "a refused catalogue gives no reason");
        }
        if (catalog.Translate("Play") != "Play") {
            FuzzFail(TARGET, "a refused catalogue still translates");
        }
        return 0;
    }
    for (const char* text : {"Play", "", "Level passed!", "%s light"}) {
        catalog.Translate(text);
        catalog.TranslateIn("language name", text);
    }
    return 0;
}
