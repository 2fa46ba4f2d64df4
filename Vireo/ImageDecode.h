#pragma once

#include <string>
#include <thread>

struct SDL_Surface;

namespace Vireo {

// One image file decoded on a thread of its own from the moment this is made, so that a large
// PNG is read while the caller opens the window on another core. Only the decoding runs there:
// the texture is made on the renderer's thread from what Take hands over.
class ImageDecode {
public:
    explicit ImageDecode(std::string imagePath);
    ~ImageDecode();
    ImageDecode(const ImageDecode&) = delete;
    ImageDecode& operator=(const ImageDecode&) = delete;

    // Waits for the decoding and hands over the image, which the caller then frees; null when
    // the file could not be decoded, with the reason in Error(). A second call yields null.
    SDL_Surface* Take();

    // Waits for the decoding and frees the image: for a start that fails before the image is
    // used, since SDL_image must not shut down while it decodes.
    void Discard();

    // SDL's error text from the decoding thread, where SDL keeps it per thread.
    const std::string& Error() const { return error; }

    const std::string& Path() const { return path; }

private:
    void Join();

    std::string path;
    SDL_Surface* image = nullptr;
    std::string error;
    std::thread worker;
};

}  // namespace Vireo
