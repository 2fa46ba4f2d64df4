#include "Vireo/TextureManager.h"

#include <iostream>  // Required for: std::cout

#include "Vireo/Log.h"

namespace Vireo {

TextureManager::~TextureManager() {
    DestroyAll();
}

void TextureManager::AddTexture(Display& display, const std::string& path, std::uint32_t key) {
    const std::uint64_t appended = slots.GrowFor(key);
    if (appended == 1) {
        Log::WriteDebug("No more allocated memory for textures! Allocating +1 ...");
    } else if (appended > 1) {
        LOG_ERROR("No more allocated memory for textures! Allocating " + std::to_string(appended) +
                  " more...");
    }
    Texture* existing = nullptr;
    if (slots.Find(key, existing) == KeyedSlots<Texture>::Lookup::FOUND) {
        Log::WriteDebug("There is already a texture with this key! Key: " + std::to_string(key));
        return;
    }
    auto texture = std::make_unique<Texture>();
    texture->Load(display, path);
    slots.Store(key, std::move(texture));
}

Texture* TextureManager::GetTexture(std::uint32_t key) {
    Texture* texture = nullptr;
    switch (slots.Find(key, texture)) {
        case KeyedSlots<Texture>::Lookup::OUTSIDE:
            LOG_ERROR(
                "You can't get the texture because it doesn't exist! You are looking for a "
                "texture in unallocated memory! Key: " +
                std::to_string(key));
            return nullptr;
        case KeyedSlots<Texture>::Lookup::EMPTY_SLOT:
            LOG_ERROR("You can't get the texture because it doesn't exist! Key: " +
                      std::to_string(key));
            return nullptr;
        case KeyedSlots<Texture>::Lookup::FOUND:
            break;
    }
    if (texture->texture == nullptr) {
        LOG_ERROR("You can't get the texture because it's empty exist! Key: " +
                  std::to_string(key));
        return nullptr;
    }
    return texture;
}

void TextureManager::Allocate(std::int64_t count) {
    slots.Allocate(count);
}

void TextureManager::DestroyAll() {
    slots.DestroyAll(
        [](std::uint32_t key) { std::cout << "Destroyed texture: " << key << std::endl; });
}

}  // namespace Vireo
