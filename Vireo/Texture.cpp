/*
 * Turns an image file, or an image already decoded elsewhere, into an SDL texture that the object
 * owns until its destructor runs. Both loads go through AlreadyLoaded first, so neither can
 * replace, and so leak, a texture already held. A failure is logged and leaves the pointer null,
 * so a later load may try again.
 */
#include "Vireo/Texture.h"

#include <SDL_image.h>  // Required for: IMG_LoadTexture()

#include <string>

#include "Vireo/Display.h"
#include "Vireo/ImageDecode.h"
#include "Vireo/Log.h"

namespace Vireo {

Texture::~Texture() {
    // Must run while the renderer still exists, because SDL frees a renderer's textures along with
    // it.
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
}

void Texture::Load(Display& display, const std::string& path) {
    if (AlreadyLoaded(path)) {
        return;
    }
    texture = IMG_LoadTexture(display.renderer, path.c_str());
    if (texture == nullptr) {
        LOG_ERROR("Couldn't load Texture! Filepath: " + path + " Error: " + SDL_GetError());
        return;
    }
    Log::Write("Texture loaded: " + path);
}

void Texture::Load(Display& display, ImageDecode& decode) {
    const std::string& path = decode.Path();
    if (AlreadyLoaded(path)) {
        return;
    }
    SDL_Surface* image = decode.Take();
    std::string error = decode.Error();
    if (image != nullptr) {
        texture = SDL_CreateTextureFromSurface(display.renderer, image);
        // The message is copied before the surface is freed, since a later SDL call may change it.
        error = texture == nullptr ? SDL_GetError() : "";
        SDL_FreeSurface(image);
    }
    if (texture == nullptr) {
        LOG_ERROR("Couldn't load Texture! Filepath: " + path + " Error: " + error);
        return;
    }
    Log::Write("Texture loaded: " + path);
}

bool Texture::AlreadyLoaded(const std::string& path) const {
    if (texture == nullptr) {
        return false;
    }
    Log::WriteDebug("That texture class has already a texture loaded in it! Filepath: " + path);
    return true;
}

}  // namespace Vireo
