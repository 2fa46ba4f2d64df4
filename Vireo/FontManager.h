#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Vireo/Font.h"
#include "Vireo/KeyedSlots.h"

namespace Vireo {

class Display;

// Fonts by key, with the same slot rules as the TextureManager.
class FontManager {
public:
    FontManager() = default;
    ~FontManager();
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    // Loads the font file at the given size under key and builds its atlas of the ranges'
    // codes. The first registration of a key wins, even when its load failed.
    void AddFont(Display& display, std::uint32_t key, int size, const std::string& path,
                 const std::vector<CodeRange>& ranges = Font::TEXT_RANGES);

    // The font under key, or null (logged) when the key is outside the table, its slot is empty
    // or the font has no atlas.
    Font* GetFont(std::uint32_t key);

    // The same without logging, for code that checks every frame and reports a missing font
    // itself.
    Font* PeekFont(std::uint32_t key) const;

    // Destroys every font, printing "Destroyed font: " + key for each on standard output.
    void DestroyAll();

    size_t Size() const { return slots.Size(); }

private:
    KeyedSlots<Font> slots{"font"};
};

}  // namespace Vireo
