#pragma once

#include <cstdint>
#include <string>

#include "Vireo/KeyedSlots.h"
#include "Vireo/Texture.h"

namespace Vireo {

class Display;
class ImageDecode;

// Images by key. Owners register their images at start-up and then only look them up, every
// frame; a failed lookup logs and yields null, which the Display draws as nothing.
class TextureManager {
public:
    TextureManager() = default;
    ~TextureManager();
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    // Loads path under key. The first registration of a key wins, even when its load failed;
    // a key beyond the table grows it (logged: by more than one slot as an error).
    void AddTexture(Display& display, const std::string& path, std::uint32_t key);

    // The same, for an image a thread has decoded; logged under the path it was read from.
    void AddTexture(Display& display, ImageDecode& decode, std::uint32_t key);

    // The texture under key, or null (logged) when the key is outside the table, its slot is
    // empty or its image did not load. Allocates nothing.
    Texture* GetTexture(std::uint32_t key);

    // Reserves count slots so that registering keys below it logs no growth.
    void Allocate(std::int64_t count);

    // Destroys every texture, printing "Destroyed texture: " + key for each on standard output,
    // and empties the table.
    void DestroyAll();

    size_t Size() const { return slots.Size(); }

private:
    template <typename Source>
    void Fill(Display& display, Source& source, std::uint32_t key);

    KeyedSlots<Texture> slots{"texture"};
};

}  // namespace Vireo
