/*
 * Loads fonts into keyed slots and hands them out only if they have an atlas. AddFont reserves the
 * key before loading, so a refused key costs no file access.
 */
#include "Vireo/FontManager.h"

#include <memory>

namespace Vireo {

namespace {

const KeyedSlots<Font>::LookupProblems LOOKUP_PROBLEMS{
    "You can't get the font because no font was ever added under this key! ",
    "You can't get the font because its slot is empty! ",
    "You can't get the font because it didn't load! "};

bool IsLoaded(const Font& font) {
    // The atlas is tested and not ttfFont, which Load has set back to null by the time it returns.
    return font.atlas != nullptr;
}

}  // namespace

FontManager::~FontManager() {
    DestroyAll();
}

void FontManager::AddFont(Display& display, std::uint32_t key, int size, const std::string& path,
                          const std::vector<CodeRange>& ranges) {
    if (!slots.Reserve(key, {__PRETTY_FUNCTION__, __FILE__, __LINE__})) {
        return;
    }
    auto font = std::make_unique<Font>();
    font->Load(display, path, size, ranges);
    // Stored even without an atlas; GetFont and PeekFont turn such a font into null.
    slots.Store(key, std::move(font));
}

Font* FontManager::GetFont(std::uint32_t key) {
    return slots.Get(key, LOOKUP_PROBLEMS, IsLoaded, {__PRETTY_FUNCTION__, __FILE__, __LINE__});
}

Font* FontManager::PeekFont(std::uint32_t key) const {
    Font* font = nullptr;
    slots.Find(key, font);
    return font != nullptr && IsLoaded(*font) ? font : nullptr;
}

void FontManager::DestroyAll() {
    slots.DestroyAll();
}

}  // namespace Vireo
