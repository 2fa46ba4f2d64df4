#pragma once

#include <string>

struct SDL_Texture;

namespace Vireo {

class Display;

// One image file in the renderer's memory. Empty (texture null) until a load succeeds.
class Texture {
public:
    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Loads a PNG with the display's renderer. A record that already holds an image keeps it
    // and logs a debug line; a file that cannot be loaded leaves the record empty.
    void Load(Display& display, const std::string& path);

    SDL_Texture* texture = nullptr;
};

}  // namespace Vireo
