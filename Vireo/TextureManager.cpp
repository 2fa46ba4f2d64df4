#include "Vireo/TextureManager.h"

#include "Vireo/Log.h"

namespace Vireo {

namespace {

// "it's empty exist!" is the line as the game has always written it.
const KeyedSlots<Texture>::LookupProblems LOOKUP_PROBLEMS{
    "You can't get the texture because it doesn't exist! You are looking for a texture in "
    "unallocated memory! ",
    "You can't get the texture because it doesn't exist! ",
    "You can't get the texture because it's empty exist! "};

}  // namespace

TextureManager::~TextureManager() {
    DestroyAll();
}

void TextureManager::AddTexture(Display& display, const std::string& path, std::uint32_t key) {
    std::string growthError;
    const bool free = slots.Reserve(key, growthError);
    if (!growthError.empty()) {
        LOG_ERROR(growthError);
    }
    if (!free) {
        return;
    }
    auto texture = std::make_unique<Texture>();
    texture->Load(display, path);
    slots.Store(key, std::move(texture));
}

Texture* TextureManager::GetTexture(std::uint32_t key) {
    std::string problem;
    Texture* texture = slots.Get(
        key, LOOKUP_PROBLEMS, [](const Texture& found) { return found.texture != nullptr; },
        problem);
    if (texture == nullptr) {
        LOG_ERROR(problem);
    }
    return texture;
}

void TextureManager::Allocate(std::int64_t count) {
    slots.Allocate(count);
}

void TextureManager::DestroyAll() {
    slots.DestroyAll();
}

}  // namespace Vireo
