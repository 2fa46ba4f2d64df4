#include "Vireo/Texture.h"

#include <SDL_image.h>  // Required for: IMG_LoadTexture()

#include "Vireo/Display.h"
#include "Vireo/Log.h"

namespace Vireo {

Texture::~Texture() {
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
}

void Texture::Load(Display& display, const std::string& path) {
    if (texture != nullptr) {
        Log::WriteDebug("That texture class has already a texture loaded in it! Filepath: " + path);
        return;
    }
    texture = IMG_LoadTexture(display.renderer, path.c_str());
    if (texture == nullptr) {
        LOG_ERROR("Couldn't load Texture! Filepath: " + path + " Error: " + SDL_GetError());
        return;
    }
    Log::Write("Texture loaded: " + path);
}

}  // namespace Vireo
