#pragma once

#include <string>

struct SDL_Texture;

namespace Vireo {

class Display;
class ImageDecode;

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

    // The same, from an image a thread has decoded: waits for it and takes it over.
    void Load(Display& display, ImageDecode& decode);

    SDL_Texture* texture = nullptr;

private:
    // True, with a debug line, when this record already holds an image.
    bool AlreadyLoaded(const std::string& path) const;
};

}  // namespace Vireo
