/*
 * Opens the window and its renderer and sends the engine's drawing to that renderer. Create2D has
 * to succeed first, since texture, text and rectangle drawing use the renderer without testing it.
 * Rectangles borrow the draw colour through the colour stack, while textures and text subtract the
 * camera position when useCamera is on. Nothing here presents the frame; that is left to the
 * caller. The screenshot code reads the renderer's pixels back, wraps them in a surface and saves
 * that as a PNG.
 */
#include "Vireo/Display.h"

#include <SDL_image.h>  // Required for: IMG_SavePNG()
#include <SDL_render.h>

#include <fstream>
#include <memory>
#include <new>  // Required for: std::nothrow
#include <optional>

#include "Vireo/Font.h"
#include "Vireo/LayoutRecord.h"
#include "Vireo/Log.h"
#include "Vireo/SdlRect.h"
#include "Vireo/System.h"
#include "Vireo/Texture.h"

namespace Vireo {

Display::~Display() {
    // Each handle is tested on its own, because Create2D can fail with a window but no renderer.
    // The renderer goes first as it draws into the window.
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
}

bool Display::Create2D(const std::string& title, const WindowMode& mode) {
    window = CreateAndLogWindow(title, mode);
    if (window == nullptr) {
        LOG_ERROR(std::string("Couldn't create Window! Error: ") + SDL_GetError());
        return false;
    }
    // On failure the window stays open and is left to the destructor.
    renderer = CreateAndLogRenderer(window);
    if (renderer == nullptr) {
        LOG_ERROR(std::string("Couldn't create Renderer! Error: ") + SDL_GetError());
        return false;
    }
    Log::WriteRaw("Using 2D");
    Log::WriteRaw("");
    // The camera takes its size from the window once, here; a later resize doesn't update it. Its
    // x and y are left alone.
    camera.h = GetWindowHeight();
    camera.w = GetWindowWidth();
    return true;
}

void Display::Clear() {
    if (renderer != nullptr) {
        SDL_RenderClear(renderer);
    }
}

void Display::SetRenderColor(const Color& newColor) {
    // Stored before the renderer is involved, since PushRenderColor saves this copy and never asks
    // SDL for the colour.
    color = newColor;
    if (renderer == nullptr) {
        return;
    }
    if (SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(color.r), static_cast<Uint8>(color.g),
                               static_cast<Uint8>(color.b), static_cast<Uint8>(color.a)) != 0) {
        LOG_ERROR(std::string("Couldn't set Render Draw Color! Error: ") + SDL_GetError());
    }
}

void Display::SetRenderColor(int red, int green, int blue) {
    SetRenderColor(Color(red, green, blue));
}

void Display::SetRenderColor(int red, int green, int blue, int alpha) {
    SetRenderColor(Color(red, green, blue, alpha));
}

void Display::PushRenderColor() {
    colorStack.push_back(color);
}

void Display::PopRenderColor() {
    if (colorStack.empty()) {
        Log::WriteDebug("Can't pop back render color because no render color is pushed to stack");
        return;
    }
    // SetRenderColor takes a reference into the stack, so the entry may be removed only after the
    // call.
    SetRenderColor(colorStack.back());
    colorStack.pop_back();
}

void Display::FillRect(const Rect& rect, const Color& fillColor) {
    DrawInColor(rect, fillColor, SDL_RenderFillRect);
}

void Display::OutlineRect(const Rect& rect, const Color& lineColor) {
    DrawInColor(rect, lineColor, SDL_RenderDrawRect);
}

// The result of draw is ignored, so the pop is always reached and the stack keeps its depth.
void Display::DrawInColor(const Rect& rect, const Color& drawColor,
                          int (*draw)(SDL_Renderer*, const SDL_Rect*)) {
    const SDL_Rect area = ToSDLRect(rect);
    PushRenderColor();
    SetRenderColor(drawColor);
    draw(renderer, &area);
    PopRenderColor();
}

void Display::DrawTexture(Texture* texture, Rect rect) {
    if (texture == nullptr) {
        return;
    }
    // rect is a copy, so the shift never reaches the caller. With camera.x at 200, a texture at
    // world x 250 lands at window x 50.
    if (useCamera) {
        rect.x -= camera.x;
        rect.y -= camera.y;
    }
    const SDL_Rect destination = ToSDLRect(rect);
    SDL_RenderCopy(renderer, texture->texture, nullptr, &destination);
}

void Display::DrawText(Font* font, const WideString& text, const Rect& position,
                       const Color& textColor, int align) {
    if (font == nullptr || text.empty()) {
        return;
    }
    // The tint stays on the atlas, which all texts in this font share, so it is set anew for each
    // call.
    SDL_SetTextureColorMod(font->atlas, static_cast<Uint8>(textColor.r),
                           static_cast<Uint8>(textColor.g), static_cast<Uint8>(textColor.b));
    // For a text 80 wide at position.x 400, centring starts it at 360 and right alignment at 320;
    // any other align value starts it at 400. The offset is taken once from the whole text, so
    // every line begins at the same left edge.
    int offset = 0;
    if (align == ALIGN_CENTER) {
        offset = font->GetTextSize(text).w / 2;
    } else if (align == ALIGN_RIGHT) {
        offset = font->GetTextSize(text).w;
    }
    const int left = position.x - offset - (useCamera ? camera.x : 0);
    const int top = position.y - (useCamera ? camera.y : 0);
    // The recorded box is in window pixels, with alignment and camera already applied.
    if (layoutRecord != nullptr) {
        const Rect size = font->GetTextSize(text);
        layoutRecord->AddText(
            text, Rect(left, top, size.w, size.h),
            captionOwner != nullptr ? std::optional<Rect>(*captionOwner) : std::nullopt);
    }
    int penX = 0;
    int penY = 0;
    for (char16_t code : text) {
        const Rect* glyph = font->Glyph(code);
        if (glyph == nullptr) {
            continue;
        }
        if (code == u'\n') {
            penY += font->lineHeight;
            penX = 0;
            continue;
        }
        // An empty glyph would move the pen by 0, so skipping it changes no position.
        if (glyph->w == 0 && glyph->h == 0) {
            continue;
        }
        const SDL_Rect source = ToSDLRect(*glyph);
        const SDL_Rect destination{left + penX, top + penY, glyph->w, glyph->h};
        // The pen advances by the glyph's width alone: after glyphs 10 and 8 wide, the next starts
        // at left + 18.
        penX += glyph->w;
        SDL_RenderCopy(renderer, font->atlas, &source, &destination);
    }
}

void Display::NotePanel(const Rect& panel) {
    if (layoutRecord != nullptr) {
        layoutRecord->AddPanel(panel);
    }
}

// The reference is to the member, so a value held by reference changes with the next call; copy it
// to keep it.
int& Display::GetWindowWidth() {
    SDL_GetWindowSize(window, &windowWidth, nullptr);
    return windowWidth;
}

int& Display::GetWindowHeight() {
    SDL_GetWindowSize(window, nullptr, &windowHeight);
    return windowHeight;
}

std::string MakeScreenshotFileName() {
    const std::string date = GetDateString();
    // Counting restarts at 1 on each call, so gaps are filled: with numbers 1 and 3 taken, the
    // result is 2.
    for (unsigned long n = 1;; ++n) {
        const std::string name =
            "screenshots/screenshot-" + date + "-" + std::to_string(n) + ".png";
        if (!std::ifstream(name).is_open()) {
            return name;
        }
    }
}

void CreateScreenshot2D(Display& display) {
    // The size and pixel format come from the renderer's output and the window's format, not
    // from the window's surface: asking for the surface of a window that has an accelerated
    // renderer gives it a second, software framebuffer and upsets that renderer.
    int width = 0;
    int height = 0;
    const Uint32 format = SDL_GetWindowPixelFormat(display.window);
    if (display.renderer == nullptr || format == SDL_PIXELFORMAT_UNKNOWN ||
        SDL_GetRendererOutputSize(display.renderer, &width, &height) != 0) {
        LOG_ERROR(std::string(
                      "Failed to create info surface from window in CreateScreenshot()! Error: ") +
                  SDL_GetError());
        return;
    }
    // At 4 bytes per pixel, a 1024 x 768 output has a pitch of 4096 and needs 3145728 bytes.
    const int bytesPerPixel = SDL_BYTESPERPIXEL(format);
    const int pitch = width * bytesPerPixel;
    std::unique_ptr<unsigned char[]> pixels(
        new (std::nothrow) unsigned char[static_cast<size_t>(pitch) * height]);
    // The nothrow allocation reports failure as null, which makes this test meaningful.
    if (!pixels) {
        LOG_ERROR("Unable to allocate memory for screenshot pixel data buffer!");
        return;
    }
    const SDL_Rect whole{0, 0, width, height};
    if (SDL_RenderReadPixels(display.renderer, &whole, format, pixels.get(), pitch) != 0) {
        LOG_ERROR(std::string("Failed to read pixel data from SDL_Renderer object. Error: ") +
                  SDL_GetError());
        return;
    }
    int bits = 0;
    Uint32 red = 0;
    Uint32 green = 0;
    Uint32 blue = 0;
    Uint32 alpha = 0;
    // The masks must come from the same format the pixels were read in, or the channels would be
    // mixed up in the image.
    SDL_PixelFormatEnumToMasks(format, &bits, &red, &green, &blue, &alpha);
    // The surface borrows the buffer without copying it, so pixels must outlive the surface.
    // SDL_FreeSurface leaves the buffer to the unique_ptr.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceFrom(pixels.get(), width, height, bits, pitch, red, green, blue, alpha);
    if (surface == nullptr) {
        LOG_ERROR(std::string("Couldn't create SDL_Surface from renderer pixel data. Error: ") +
                  SDL_GetError());
        return;
    }
    const std::string name = MakeScreenshotFileName();
    // Saving doesn't create the screenshots folder; when it is missing, this fails and is logged.
    if (IMG_SavePNG(surface, name.c_str()) != 0) {
        LOG_ERROR(std::string("Screenshot couldn't be saved! Error: ") + SDL_GetError());
    } else {
        Log::Write("Created Screenshot: " + name + "!");
    }
    SDL_FreeSurface(surface);
}

}  // namespace Vireo
