/*
 * Turns the glyphs of a TrueType font into one texture, and measures, wraps and hit-tests text
 * against the rectangles kept for it. Load opens the font, has ConvertToBitmapFont build the atlas
 * and closes the font again. The conversion renders the codes to surfaces, derives a common cell
 * from the first range and lays the images out in rows; only then does it create the texture and
 * draw into it, since the texture's size comes from the layout. Images and layout places share one
 * index throughout. Measuring text needs only glyphs, higherGlyphs and lineHeight, not the open
 * font.
 */
#include "Vireo/Font.h"

#include <SDL_render.h>
#include <SDL_ttf.h>  // Required for: TTF_OpenFont(), TTF_RenderGlyph_Blended()

#include <algorithm>  // Required for: std::lower_bound(), std::sort(), std::unique()
#include <cmath>      // Required for: std::ceil(), std::sqrt()
#include <iterator>   // Required for: std::begin(), std::end()

#include "Vireo/Display.h"
#include "Vireo/Log.h"

namespace Vireo {

namespace {
constexpr char16_t LINE_FEED = 10;
constexpr char16_t TAB = 9;
}  // namespace

// The atlas belongs to the renderer that created it, and SDL frees a renderer's textures along
// with it, so a font has to be destroyed before its renderer.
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

void Font::Load(Display& display, const std::string& path, int pointSize,
                const std::vector<CodeRange>& ranges) {
    const std::string description = "Filepath: " + path + " Size: " + std::to_string(pointSize);
    // After a successful load ttfFont is null again, so it is the atlas that marks the font as
    // taken.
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
    ConvertToBitmapFont(display, ranges);
    // The atlas and the rectangles now hold what drawing and measuring need, so the file need not
    // stay open.
    TTF_CloseFont(ttfFont);
    ttfFont = nullptr;
}

namespace {

// The largest side the renderer takes, within MAX_ATLAS_SIDE.
int MaxAtlasSide(SDL_Renderer* renderer) {
    // This limit stands alone when the renderer cannot be queried.
    int side = Font::MAX_ATLAS_SIDE;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        // Zero stands for no limit.
        if (info.max_texture_width > 0) {
            side = std::min(side, info.max_texture_width);
        }
        if (info.max_texture_height > 0) {
            side = std::min(side, info.max_texture_height);
        }
    }
    return side;
}

}  // namespace

void Font::ConvertToBitmapFont(Display& display, const std::vector<CodeRange>& ranges) {
    std::vector<GlyphImage> images = RenderGlyphImages(ranges, {__PRETTY_FUNCTION__, __LINE__});
    // Without ranges there is no first range to set the line, and front() on an empty vector is
    // undefined; the cell then stays at height 0.
    const GlyphCell cell = ranges.empty() ? GlyphCell{} : CellFor(images, ranges.front());
    const AtlasLayout layout = LayOut(images, cell, MaxAtlasSide(display.renderer));
    CreateAtlas(display, layout.width, layout.height, {__PRETTY_FUNCTION__, __LINE__});

    glyphs.clear();
    higherGlyphs.clear();
    // The images come in ascending code order, so the last resize that runs leaves room for the
    // highest direct code: with 0x00FF among the ranges, glyphs ends with 256 entries.
    for (const GlyphImage& image : images) {
        if (image.code < DIRECT_CODES) {
            glyphs.resize(image.code + 1u);
        }
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        const GlyphImage& image = images[i];
        Rect place = layout.places[i];
        // Blank glyphs such as the tab keep their place without being drawn. A glyph that could
        // not be made a texture loses its place, so it has no width in the text either.
        if (place.w > 0 && image.inked &&
            !DrawIntoAtlas(display, image, place, cell, {__PRETTY_FUNCTION__, __LINE__})) {
            place = Rect();
        }
        if (image.code < DIRECT_CODES) {
            // Direct codes are stored even with an empty rectangle, so Glyph returns a rectangle
            // for them and not null; higher codes without a place are left out and give null.
            glyphs[image.code] = place;
        } else if (place.w > 0) {
            // Appending in image order keeps the list sorted by code, which the binary search in
            // HigherGlyph relies on.
            higherGlyphs.emplace_back(image.code, place);
        }
    }
    lineHeight = cell.height;
    if (layout.full) {
        LOG_ERROR("Can't render anymore letters to the texture it's full! Font size: " +
                  std::to_string(size));
    }
    // The surfaces belong to this method once RenderGlyphImages returns them, and they must last
    // until the drawing loop is done. SDL_FreeSurface accepts the null of an image without a
    // surface.
    for (GlyphImage& image : images) {
        SDL_FreeSurface(image.surface);
    }

    // CreateAtlas left the atlas as the render target; without this step later drawing would land
    // in the atlas and not in the window.
    if (SDL_SetRenderTarget(display.renderer, nullptr) != 0) {
        LOG_ERROR("Couldn't set render target back to renderer when creating bitmap font!");
    }
}

namespace {

// The function and line come from the caller, while __FILE__ is this file, so the helper and the
// conversion it reports for must both stay in it.
void LogErrorFor(const std::string& message, const char* function, int line) {
    Log::WriteError(message, function, __FILE__, line);
}

// A code as the glyph error lines name it. Below 256 that is a single byte, as these lines
// always had it.
std::string LetterForLog(char16_t code) {
    return code < Font::DIRECT_CODES ? std::string(1, static_cast<char>(code))
                                     : WideToUtf8(WideString(1, code));
}

// The codes of the ranges, ascending, each once.
std::vector<char16_t> CodesOf(const std::vector<CodeRange>& ranges) {
    std::vector<char16_t> codes;
    for (const CodeRange& range : ranges) {
        // An int counts past the last code of all without wrapping around.
        for (int code = range.first; code <= range.last; ++code) {
            codes.push_back(static_cast<char16_t>(code));
        }
    }
    // Ranges may overlap or come in any order. std::unique drops only neighbouring duplicates, so
    // the sort has to come first.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

bool IsNarrowSpace(char16_t code) {
    return std::find(std::begin(Font::NARROW_SPACES), std::end(Font::NARROW_SPACES), code) !=
           std::end(Font::NARROW_SPACES);
}

}  // namespace

const Rect* Font::HigherGlyph(char16_t code) const {
    // Finds the first entry whose code is not below the wanted one; for a code that is not held
    // this is the next higher entry or the end, hence the comparison that follows.
    const auto found = std::lower_bound(higherGlyphs.begin(), higherGlyphs.end(), code,
                                        [](const std::pair<char16_t, Rect>& entry,
                                           char16_t wanted) { return entry.first < wanted; });
    return found != higherGlyphs.end() && found->first == code ? &found->second : nullptr;
}

// Leaves the new texture selected as the render target, which DrawIntoAtlas depends on.
void Font::CreateAtlas(Display& display, int width, int height, Caller caller) {
    SDL_Renderer* renderer = display.renderer;
    atlas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                              height);
    if (atlas == nullptr) {
        LogErrorFor(std::string("Couldn't create texture for bitmap font creating! Error: ") +
                        SDL_GetError(),
                    caller.function, caller.line);
    }
    if (SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND) != 0) {
        LogErrorFor("Couldn't set blendmode for texture when creating bitmap font!",
                    caller.function, caller.line);
    }
    if (SDL_SetRenderTarget(renderer, atlas) != 0) {
        LogErrorFor("Couldn't set render target to texture when creating bitmap font!",
                    caller.function, caller.line);
    }
    // Transparent white, so that tinted glyph edges blend toward the tint and not toward black.
    display.PushRenderColor();
    display.SetRenderColor(255, 255, 255, 0);
    if (SDL_RenderClear(renderer) != 0) {
        LogErrorFor("Couldn't clear texture when creating bitmap font!", caller.function,
                    caller.line);
    }
    display.PopRenderColor();
}

std::vector<Font::GlyphImage> Font::RenderGlyphImages(const std::vector<CodeRange>& ranges,
                                                      Caller caller) {
    std::vector<GlyphImage> images;
    for (const char16_t code : CodesOf(ranges)) {
        images.push_back(RenderGlyphImage(code, caller));
    }
    return images;
}

// Uses ttfFont and so works only while Load has the font open. The caller takes over the returned
// surface. An image returned with width 0 gets no place in the atlas.
Font::GlyphImage Font::RenderGlyphImage(char16_t code, Caller caller) {
    GlyphImage image;
    image.code = code;
    if (code == LINE_FEED) {
        return image;
    }
    // Below 256 a code the font lacks keeps the stand-in box the font draws for it, as it
    // always has: the tab takes its advance from there.
    if (code >= DIRECT_CODES && TTF_GlyphIsProvided(ttfFont, code) == 0) {
        return IsNarrowSpace(code) ? BlankSpaceImage(code) : image;
    }
    image.surface = TTF_RenderGlyph_Blended(ttfFont, code, SDL_Color{255, 255, 255, 255});
    if (image.surface == nullptr) {
        // Code 0 has no glyph in any font; it is not worth a line.
        if (code != 0) {
            LogErrorFor("Couldn't create glyph surface! Using letter " + LetterForLog(code),
                        caller.function, caller.line);
        }
        return image;
    }
    image.width = image.surface->w;
    image.height = image.surface->h;
    // A glyph reaching above the font's ascent (an accent on a capital) comes with extra
    // rows on top of its image; its baseline sits that much lower.
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics(ttfFont, code, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        // With an ascent of 20 and a maxY of 23, the image has 3 extra rows on top; a glyph that
        // stays below the ascent has 0.
        image.extraTop = std::max(0, maxY - TTF_FontAscent(ttfFont));
    }
    // A tab keeps its advance, but whatever the font draws for it is not shown.
    if (code == TAB) {
        // Width and height were copied above, so the tab still gets a place as wide as its image
        // was.
        SDL_FreeSurface(image.surface);
        image.surface = nullptr;
        image.inked = false;
    }
    return image;
}

Font::GlyphImage Font::BlankSpaceImage(char16_t code) {
    GlyphImage image;
    image.code = code;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics(ttfFont, u' ', &minX, &maxX, &minY, &maxY, &advance);
    // An advance of 9 gives a width of 4. The minimum of 1 matters because a width of 0 would
    // leave the space without a place.
    image.width = std::max(1, advance / 2);
    image.height = TTF_FontHeight(ttfFont);
    image.inked = false;
    return image;
}

// Two passes are needed, because the heights depend on the final baseline shift. For one image 24
// tall with no extra rows and one 27 tall with 3, the shift becomes 3 and both reach down to 27 (3
// - 0 + 24 and 3 - 3 + 27), so the cell is 27 tall.
Font::GlyphCell Font::CellFor(const std::vector<GlyphImage>& images, const CodeRange& setter) {
    auto setsTheLine = [&setter](const GlyphImage& image) {
        return image.width > 0 && setter.first <= image.code && image.code <= setter.last;
    };
    GlyphCell cell;
    for (const GlyphImage& image : images) {
        if (setsTheLine(image)) {
            cell.baselineShift = std::max(cell.baselineShift, image.extraTop);
        }
    }
    for (const GlyphImage& image : images) {
        if (setsTheLine(image)) {
            cell.height = std::max(cell.height, cell.baselineShift - image.extraTop + image.height);
        }
    }
    return cell;
}

// In a cell 27 tall with a shift of 3, an image 30 tall with 1 extra row needs 3 - 1 + 30 = 32
// rows, so its rectangle is 32 tall.
int Font::PlaceHeight(const GlyphImage& image, const GlyphCell& cell) {
    return std::max(cell.height, cell.baselineShift - image.extraTop + image.height);
}

// For 100 glyphs 10 wide at a row pitch of 20, the area is 20000 and the first side 142. A row
// then holds 14 glyphs, which makes 8 rows or 160 pixels, too tall; at side 162 a row holds 16,
// and 7 rows take 140, which fits.
Font::AtlasLayout Font::LayOut(const std::vector<GlyphImage>& images, const GlyphCell& cell,
                               int maxSide) {
    int rowPitch = 1;
    int widest = 1;
    // A double, so that multiplying by the row pitch cannot overflow an int.
    double totalWidth = 0;
    for (const GlyphImage& image : images) {
        if (image.width > 0) {
            rowPitch = std::max(rowPitch, PlaceHeight(image, cell));
            widest = std::max(widest, image.width);
            totalWidth += image.width;
        }
    }
    // The side of a square of the glyphs' area, widened by rows until the rows fit within it:
    // the ends of the rows leave room unused.
    int side = std::min(
        maxSide, std::max(widest, static_cast<int>(std::ceil(std::sqrt(totalWidth * rowPitch)))));
    AtlasLayout layout = LayOutInWidth(images, rowPitch, cell, side, maxSide);
    // A layout that ran full below maxSide reports maxSide as its height, so it is widened and
    // tried again; a full layout is returned only at the largest side. The row pitch is at least
    // 1, so the loop ends.
    while (layout.height > side && side < maxSide) {
        side = std::min(maxSide, side + rowPitch);
        layout = LayOutInWidth(images, rowPitch, cell, side, maxSide);
    }
    return layout;
}

// Fills rows from left to right in image order. The row pitch is that of the tallest place, so
// rows cannot overlap. The first image that does not fit ends the loop, and it and the images
// after it keep empty places, even those that are narrower.
Font::AtlasLayout Font::LayOutInWidth(const std::vector<GlyphImage>& images, int rowPitch,
                                      const GlyphCell& cell, int width, int maxSide) {
    AtlasLayout layout;
    layout.width = width;
    layout.places.resize(images.size());
    int penX = 0;
    int rows = 0;
    for (std::size_t i = 0; i < images.size() && !layout.full; ++i) {
        const GlyphImage& image = images[i];
        if (image.width <= 0) {
            continue;
        }
        // A glyph may end exactly on the right edge.
        if (rows == 0 || penX + image.width > width) {
            ++rows;
            penX = 0;
        }
        layout.full = rows * rowPitch > maxSide || image.width > width;
        if (!layout.full) {
            layout.places[i] =
                Rect(penX, (rows - 1) * rowPitch, image.width, PlaceHeight(image, cell));
            penX += image.width;
        }
    }
    // When the layout is full, the row that did not fit is already counted, so the height is
    // capped. The minimum of 1 is for a layout without rows, as a texture cannot have a height of
    // 0.
    layout.height = std::max(1, std::min(maxSide, rows * rowPitch));
    return layout;
}

bool Font::DrawIntoAtlas(Display& display, const GlyphImage& image, const Rect& place,
                         const GlyphCell& cell, Caller caller) {
    SDL_Texture* glyph = SDL_CreateTextureFromSurface(display.renderer, image.surface);
    if (glyph == nullptr) {
        LogErrorFor("Couldn't create glyph texture! Using letter " + LetterForLog(image.code),
                    caller.function, caller.line);
        return false;
    }
    // Glyph images differ in height (descenders and accents reach past the font's box), so
    // they are lined up on the cell's baseline. Ink above the cell has no room in the atlas
    // and is cut off; the first range never has any.
    const int drop = cell.baselineShift - image.extraTop;
    // With a shift of 3, an image with 5 extra rows has a drop of -2: its top 2 rows are cut and
    // the rest starts exactly at place.y. An image with no extra rows has a drop of 3 and loses
    // nothing.
    const int cut = std::max(0, -drop);
    const SDL_Rect source{0, cut, image.width, image.height - cut};
    const SDL_Rect destination{place.x, place.y + drop + cut, image.width, image.height - cut};
    // A failed copy is only logged and still returns true, so the glyph keeps its rectangle and
    // its width in the text.
    if (SDL_RenderCopy(display.renderer, glyph, &source, &destination) != 0) {
        LogErrorFor("Couldn't draw on texture when creating bitmap font!", caller.function,
                    caller.line);
    }
    SDL_DestroyTexture(glyph);
    return true;
}

// With glyphs 10 wide and a line height of 27, "abc\nde" measures 30 by 54. An empty text still
// counts as one line.
Rect Font::GetTextSize(const WideString& text) const {
    int width = 0;
    int running = 0;
    int lines = 1;
    for (char16_t code : text) {
        const Rect* glyph = Glyph(code);
        if (glyph == nullptr) {
            continue;
        }
        if (code == LINE_FEED) {
            ++lines;
            running = 0;
            continue;
        }
        running += glyph->w;
        // Updated after each glyph, so the last line counts although no line feed ends it.
        width = std::max(width, running);
    }
    return Rect(0, 0, width, lines * lineHeight);
}

// Adds word after word to the current line and breaks before the one that makes it too wide. If
// five characters fit, "aa bb cc" first grows to "aa bb"; "cc" would exceed the width, so the
// result is "aa bb\ncc". Line feeds already in the text are kept and start a fresh line.
WideString Font::Wrapped(const WideString& text, int maxWidth) const {
    WideString wrapped;
    WideString line;
    std::size_t start = 0;
    // The end itself is included, so a text that ends in a space yields one last empty word and
    // keeps that space.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(u" \n", start);
        if (end == WideString::npos) {
            end = text.size();
        }
        const WideString word = text.substr(start, end - start);
        // An empty line takes the word without a space before it, so spaces at the start of a line
        // are dropped.
        const WideString longer = line.empty() ? word : line + u' ' + word;
        if (!line.empty() && GetTextSize(longer).w > maxWidth) {
            wrapped += line + u'\n';
            line = word;
        } else {
            line = longer;
        }
        if (end < text.size() && text[end] == u'\n') {
            wrapped += line + u'\n';
            line.clear();
        }
        start = end + 1;
    }
    return wrapped + line;
}

int Font::GetLetterAt(const WideString& text, int x, int y) const {
    // A point left of the text means its start, even when it lies above the row.
    if (x < 0 && y <= lineHeight) {
        return 0;
    }
    int pen = 0;
    for (size_t index = 0; index < text.size(); ++index) {
        const char16_t code = text[index];
        const Rect* glyph = Glyph(code);
        if (glyph == nullptr) {
            // Takes no width, but index still counts it, so the result stays a position in the
            // text as given.
            continue;
        }
        if (code == LINE_FEED) {
            Log::WriteDebug(
                "Font::GetLetterAt function was designed for one row texts! Text inserted: " +
                WideToUtf8(text));
            continue;
        }
        const int w = glyph->w;
        // Both edges belong to a letter. With widths 10 and 8, x = 10 gives index 0, x = 11 gives
        // 1, and x = 19 gives the text's length, 2.
        if (pen <= x && x <= pen + w && 0 <= y && y <= lineHeight) {
            return static_cast<int>(index);
        }
        pen += w;
    }
    return static_cast<int>(text.size());
}

}  // namespace Vireo
