#include "Vireo/FontManager.h"

#include <iostream>  // Required for: std::cout

#include "Vireo/Log.h"

namespace Vireo {

FontManager::~FontManager() {
    DestroyAll();
}

void FontManager::AddFont(Display& display, std::uint32_t key, int size, const std::string& path,
                          int glyphCount) {
    const std::uint64_t appended = slots.GrowFor(key);
    if (appended == 1) {
        Log::WriteDebug("No more allocated memory for fonts! Allocating +1 ...");
    } else if (appended > 1) {
        LOG_ERROR("No more allocated memory for fonts! Allocating " + std::to_string(appended) +
                  " more...");
    }
    Font* existing = nullptr;
    if (slots.Find(key, existing) == KeyedSlots<Font>::Lookup::FOUND) {
        Log::WriteDebug("There is already a font with this key! Key: " + std::to_string(key));
        return;
    }
    auto font = std::make_unique<Font>();
    font->Load(display, path, size, glyphCount);
    slots.Store(key, std::move(font));
}

Font* FontManager::GetFont(std::uint32_t key) {
    Font* font = nullptr;
    switch (slots.Find(key, font)) {
        case KeyedSlots<Font>::Lookup::OUTSIDE:
            LOG_ERROR(
                "You can't get the font because no font was ever added under this key! Key: " +
                std::to_string(key));
            return nullptr;
        case KeyedSlots<Font>::Lookup::EMPTY_SLOT:
            LOG_ERROR("You can't get the font because its slot is empty! Key: " +
                      std::to_string(key));
            return nullptr;
        case KeyedSlots<Font>::Lookup::FOUND:
            break;
    }
    if (font->atlas == nullptr) {
        LOG_ERROR("You can't get the font because it didn't load! Key: " + std::to_string(key));
        return nullptr;
    }
    return font;
}

Font* FontManager::PeekFont(std::uint32_t key) const {
    Font* font = nullptr;
    slots.Find(key, font);
    return font != nullptr && font->atlas != nullptr ? font : nullptr;
}

void FontManager::DestroyAll() {
    slots.DestroyAll(
        [](std::uint32_t key) { std::cout << "Destroyed font: " << key << std::endl; });
}

}  // namespace Vireo
