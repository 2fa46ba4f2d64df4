#include "Vireo/Font.h"

#include <SDL_render.h>
#include <SDL_ttf.h>  // Required for: TTF_OpenFont(), TTF_RenderGlyph_Blended()

#include <cmath>     // Required for: std::sqrt()
#include <iterator>  // Required for: std::size()

#include "Vireo/Display.h"
#include "Vireo/Log.h"

namespace Vireo {

namespace {
constexpr char16_t LINE_FEED = 10;
constexpr char16_t TAB = 9;
}  // namespace

Font::~Font() {
    Log::Write("Destroying font!");
    if (ttfFont != nullptr) {
        TTF_CloseFont(ttfFont);
        ttfFont = nullptr;
    }
    if (atlas != nullptr) {
        SDL_DestroyTexture(atlas);
        atlas = nullptr;
    }
}

void Font::Load(Display& display, const std::string& path, int pointSize, int glyphCount) {
    const std::string description = "Filepath: " + path + " Size: " + std::to_string(pointSize);
    if (ttfFont != nullptr || atlas != nullptr) {
        Log::WriteDebug("That font class has already a font loaded in it! " + description);
        return;
    }
    ttfFont = TTF_OpenFont(path.c_str(), pointSize);
    if (ttfFont == nullptr) {
        LOG_ERROR("Font couldn't be loaded! " + description + " Error: " + SDL_GetError());
        return;
    }
    size = pointSize;
    Log::Write("Font loaded! " + description);
    ConvertToBitmapFont(display, glyphCount);
    TTF_CloseFont(ttfFont);
    ttfFont = nullptr;
}

void Font::ConvertToBitmapFont(Display& display, int glyphCount) {
    SDL_Renderer* renderer = display.renderer;
    // The control codes among the first 256 have no glyph: their room holds the extras.
    const int extras = static_cast<int>(std::size(EXTRA_CODES));
    const int side = static_cast<int>(size * std::sqrt(static_cast<double>(glyphCount)));
    atlas =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, side, side);
    if (atlas == nullptr) {
        LOG_ERROR(std::string("Couldn't create texture for bitmap font creating! Error: ") +
                  SDL_GetError());
    }
    if (SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND) != 0) {
        LOG_ERROR("Couldn't set blendmode for texture when creating bitmap font!");
    }
    if (SDL_SetRenderTarget(renderer, atlas) != 0) {
        LOG_ERROR("Couldn't set render target to texture when creating bitmap font!");
    }
    // Transparent white, so that tinted glyph edges blend toward the tint and not toward black.
    display.PushRenderColor();
    display.SetRenderColor(255, 255, 255, 0);
    if (SDL_RenderClear(renderer) != 0) {
        LOG_ERROR("Couldn't clear texture when creating bitmap font!");
    }
    display.PopRenderColor();

    std::vector<GlyphImage> images = RenderGlyphImages(glyphCount, {__PRETTY_FUNCTION__, __LINE__});
    const GlyphCell cell = CellFor(images);
    glyphs.clear();
    extraGlyphs.clear();
    int penX = 0;
    int row = 0;
    bool full = false;
    for (int code = 0; code < glyphCount && !full; ++code) {
        if (images[code].surface == nullptr) {
            glyphs.emplace_back();
            continue;
        }
        full = !PlaceGlyph(display, code, images[code], cell, side, penX, row,
                           {__PRETTY_FUNCTION__, __LINE__});
    }
    // Placed like the others, then moved from the end of glyphs to their own list.
    for (int extra = 0; extra < extras && !full; ++extra) {
        const GlyphImage& image = images[static_cast<std::size_t>(glyphCount + extra)];
        if (image.surface == nullptr) {
            continue;
        }
        full = !PlaceGlyph(display, EXTRA_CODES[extra], image, cell, side, penX, row,
                           {__PRETTY_FUNCTION__, __LINE__});
        if (!full) {
            extraGlyphs.emplace_back(EXTRA_CODES[extra], glyphs.back());
            glyphs.pop_back();
        }
    }
    for (GlyphImage& image : images) {
        SDL_FreeSurface(image.surface);
    }

    if (SDL_SetRenderTarget(renderer, nullptr) != 0) {
        LOG_ERROR("Couldn't set render target back to renderer when creating bitmap font!");
    }
}

namespace {

void LogErrorFor(const std::string& message, const char* function, int line) {
    Log::WriteError(message, function, __FILE__, line);
}

}  // namespace

std::vector<Font::GlyphImage> Font::RenderGlyphImages(int glyphCount, Caller caller) {
    std::vector<GlyphImage> images;
    images.reserve(static_cast<std::size_t>(glyphCount) + std::size(EXTRA_CODES));
    for (int code = 0; code < glyphCount; ++code) {
        images.push_back(code == LINE_FEED ? GlyphImage{}
                                           : RenderGlyphImage(static_cast<char16_t>(code), caller));
    }
    for (const char16_t code : EXTRA_CODES) {
        images.push_back(RenderGlyphImage(code, caller));
    }
    return images;
}

Font::GlyphImage Font::RenderGlyphImage(char16_t code, Caller caller) {
    GlyphImage image;
    image.surface = TTF_RenderGlyph_Blended(ttfFont, code, SDL_Color{255, 255, 255, 255});
    if (image.surface == nullptr) {
        // Code 0 has no glyph in any font; it is not worth a line.
        if (code != 0) {
            LogErrorFor(std::string("Couldn't create glyph surface! Using letter ") +
                            static_cast<char>(code),
                        caller.function, caller.line);
        }
        return image;
    }
    // A glyph reaching above the font's ascent (an accent on a capital) comes with extra
    // rows on top of its image; its baseline sits that much lower.
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics(ttfFont, code, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        image.extraTop = std::max(0, maxY - TTF_FontAscent(ttfFont));
    }
    return image;
}

const Rect* Font::Glyph(char16_t code) const {
    if (code < glyphs.size()) {
        return &glyphs[code];
    }
    for (const auto& [extra, rect] : extraGlyphs) {
        if (extra == code) {
            return &rect;
        }
    }
    return nullptr;
}

Font::GlyphCell Font::CellFor(const std::vector<GlyphImage>& images) {
    GlyphCell cell;
    for (const GlyphImage& image : images) {
        if (image.surface != nullptr) {
            cell.baselineShift = std::max(cell.baselineShift, image.extraTop);
        }
    }
    for (const GlyphImage& image : images) {
        if (image.surface != nullptr) {
            cell.height =
                std::max(cell.height, cell.baselineShift - image.extraTop + image.surface->h);
        }
    }
    return cell;
}

bool Font::PlaceGlyph(Display& display, int code, const GlyphImage& image, const GlyphCell& cell,
                      int side, int& penX, int& row, Caller caller) {
    SDL_Texture* glyph = SDL_CreateTextureFromSurface(display.renderer, image.surface);
    if (glyph == nullptr) {
        LogErrorFor(
            std::string("Couldn't create glyph texture! Using letter ") + static_cast<char>(code),
            caller.function, caller.line);
        glyphs.emplace_back();
        return true;
    }
    int w = 0;
    int h = 0;
    if (SDL_QueryTexture(glyph, nullptr, nullptr, &w, &h) != 0) {
        LogErrorFor("Couldn't query texture when creating bitmap font!", caller.function,
                    caller.line);
        SDL_DestroyTexture(glyph);
        return false;
    }
    if (penX + w > side) {
        ++row;
        penX = 0;
    }
    // Glyph images differ in height (descenders and accents reach past the font's box), so
    // every glyph gets a cell of the tallest height with the baselines lined up; rows of
    // the image's own height would overlap and spoil the glyphs above and below. Only the
    // top is tested: a last row may be cut off at the bottom edge.
    const int top = row * cell.height;
    if (top > side) {
        LogErrorFor("Can't render anymore letters to the texture it's full! Font size: " +
                        std::to_string(size),
                    caller.function, caller.line);
        SDL_DestroyTexture(glyph);
        return false;
    }
    lineHeight = cell.height;
    glyphs.emplace_back(penX, top, w, cell.height);
    // A tab keeps its advance, but whatever the font draws for it is not shown.
    if (code != TAB) {
        const SDL_Rect destination{penX, top + cell.baselineShift - image.extraTop, w, h};
        if (SDL_RenderCopy(display.renderer, glyph, nullptr, &destination) != 0) {
            LogErrorFor("Couldn't draw on texture when creating bitmap font!", caller.function,
                        caller.line);
        }
    }
    penX += w;
    SDL_DestroyTexture(glyph);
    return true;
}

Rect Font::GetTextSize(const WideString& text) const {
    int width = 0;
    int running = 0;
    int lines = 1;
    for (char16_t code : text) {
        if (!HasGlyph(code)) {
            continue;
        }
        if (code == LINE_FEED) {
            ++lines;
            running = 0;
            continue;
        }
        running += Glyph(code)->w;
        width = std::max(width, running);
    }
    return Rect(0, 0, width, lines * lineHeight);
}

int Font::GetLetterAt(const WideString& text, int x, int y) const {
    if (x < 0 && y <= lineHeight) {
        return 0;
    }
    int pen = 0;
    for (size_t index = 0; index < text.size(); ++index) {
        const char16_t code = text[index];
        if (!HasGlyph(code)) {
            continue;
        }
        if (code == LINE_FEED) {
            Log::WriteDebug(
                "Font::GetLetterAt function was designed for one row texts! Text inserted: " +
                WideToUtf8(text));
            continue;
        }
        const int w = Glyph(code)->w;
        if (pen <= x && x <= pen + w && 0 <= y && y <= lineHeight) {
            return static_cast<int>(index);
        }
        pen += w;
    }
    return static_cast<int>(text.size());
}

}  // namespace Vireo
