/*
 * Keeps textures in a keyed table and hands out plain pointers to objects the table still owns.
 * Adding reserves the slot first and loads only if that succeeds. Looking up passes IsLoaded as
 * the test that tells a usable image from a failed one.
 */
#include "Vireo/TextureManager.h"

#include <memory>

namespace Vireo {

namespace {

// "it's empty exist!" is the line as the game has always written it.
const KeyedSlots<Texture>::LookupProblems LOOKUP_PROBLEMS{
    "You can't get the texture because it doesn't exist! You are looking for a texture in "
    "unallocated memory! ",
    "You can't get the texture because it doesn't exist! ",
    "You can't get the texture because it's empty exist! "};

bool IsLoaded(const Texture& texture) {
    return texture.texture != nullptr;
}

}  // namespace

TextureManager::~TextureManager() {
    DestroyAll();
}

// The reservation stays in each AddTexture, whose name its log lines carry.
template <typename Source>
void TextureManager::Fill(Display& display, Source& source, std::uint32_t key) {
    // Stored without checking the load: a failed one still occupies its key, and GetTexture finds
    // it out later through IsLoaded.
    auto texture = std::make_unique<Texture>();
    texture->Load(display, source);
    slots.Store(key, std::move(texture));
}

void TextureManager::AddTexture(Display& display, const std::string& path, std::uint32_t key) {
    if (slots.Reserve(key, {__PRETTY_FUNCTION__, __FILE__, __LINE__})) {
        Fill(display, path, key);
    }
}

void TextureManager::AddTexture(Display& display, ImageDecode& decode, std::uint32_t key) {
    // When the reservation is refused, decode is not touched, so its image is neither taken nor
    // uploaded.
    if (slots.Reserve(key, {__PRETTY_FUNCTION__, __FILE__, __LINE__})) {
        Fill(display, decode, key);
    }
}

Texture* TextureManager::GetTexture(std::uint32_t key) {
    return slots.Get(key, LOOKUP_PROBLEMS, IsLoaded, {__PRETTY_FUNCTION__, __FILE__, __LINE__});
}

void TextureManager::Allocate(std::int64_t count) {
    slots.Allocate(count);
}

void TextureManager::DestroyAll() {
    slots.DestroyAll();
}

}  // namespace Vireo
