#include "Vireo/ImageDecode.h"

#include <SDL_image.h>   // Required for: IMG_Load()
#include <SDL_thread.h>  // Required for: SDL_TLSCleanup()

#include <utility>

namespace Vireo {

ImageDecode::ImageDecode(std::string imagePath) : path(std::move(imagePath)) {
    worker = std::thread([this] {
        image = IMG_Load(path.c_str());
        if (image == nullptr) {
            error = SDL_GetError();
        }
        // SDL keeps its error text per thread, which on a thread it did not start only this
        // call frees.
        SDL_TLSCleanup();
    });
}

ImageDecode::~ImageDecode() {
    Discard();
}

void ImageDecode::Discard() {
    SDL_FreeSurface(Take());
}

SDL_Surface* ImageDecode::Take() {
    Join();
    return std::exchange(image, nullptr);
}

void ImageDecode::Join() {
    if (worker.joinable()) {
        worker.join();
    }
}

}  // namespace Vireo
