#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Vireo/Rect.h"
#include "Vireo/TextConversion.h"

struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Vireo {

class Display;

// A TrueType font at one size, turned once into a bitmap atlas: white glyphs on transparency,
// one rectangle per character code. Text is then drawn by copying and tinting rectangles of
// the atlas (Display::DrawText) and measured by adding up their widths.
class Font {
public:
    Font() = default;
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Opens the file at the given size, builds the atlas of the first glyphCount codes and closes
    // the file again. A font that already has a file or an atlas keeps it (debug line). A file
    // that cannot be opened leaves the font without an atlas, which counts as not loaded.
    void Load(Display& display, const std::string& path, int pointSize, int glyphCount);

    // Typographic marks past the first 256 codes that text commonly holds (dashes, curly
    // quotes, the ellipsis): rendered into the atlas too, after the first glyphCount codes.
    static constexpr char16_t EXTRA_CODES[] = {u'\u2013', u'\u2014', u'\u2018', u'\u2019',
                                               u'\u201C', u'\u201D', u'\u2026'};

    // Renders codes 0 to glyphCount - 1, then EXTRA_CODES, into a square atlas of side
    // size * sqrt(glyphCount). A glyph that cannot be rendered stays empty; a full atlas ends
    // the conversion early.
    void ConvertToBitmapFont(Display& display, int glyphCount);

    // {0, 0, width of the widest line, lines * lineHeight}. Characters without a glyph add
    // nothing.
    Rect GetTextSize(const WideString& text) const;

    // The index of the letter under (x, y), relative to the top-left corner of a one-row text;
    // the text's length when no letter is there. On the shared edge of two letters the earlier
    // one wins. Called by the text box to place its caret.
    int GetLetterAt(const WideString& text, int x, int y) const;

    bool HasGlyph(char16_t code) const { return Glyph(code) != nullptr; }
    // The atlas rectangle of a code; null for a code the atlas does not hold.
    const Rect* Glyph(char16_t code) const;

    int size = 0;
    int lineHeight = 0;
    // The rectangles of codes 0 to glyphCount - 1.
    std::vector<Rect> glyphs;
    // The rectangles of the EXTRA_CODES that were placed, in their order.
    std::vector<std::pair<char16_t, Rect>> extraGlyphs;
    SDL_Texture* atlas = nullptr;
    // Open only while Load runs.
    TTF_Font* ttfFont = nullptr;

private:
    // One rendered glyph before it goes into the atlas.
    struct GlyphImage {
        SDL_Surface* surface = nullptr;
        // Rows the image has above the font's ascent.
        int extraTop = 0;
    };
    // The atlas cell every glyph shares: its height, and how far down the baseline moves so
    // that the tallest accent fits.
    struct GlyphCell {
        int height = 0;
        int baselineShift = 0;
    };

    // Where ConvertToBitmapFont called a helper: the helpers' error lines name the conversion,
    // which is what a reader of the log knows, not the helper.
    struct Caller {
        const char* function;
        int line;
    };

    // Images of codes 0 to glyphCount - 1, then of EXTRA_CODES.
    std::vector<GlyphImage> RenderGlyphImages(int glyphCount, Caller caller);
    GlyphImage RenderGlyphImage(char16_t code, Caller caller);
    static GlyphCell CellFor(const std::vector<GlyphImage>& images);
    // Places one glyph; false when the atlas is full or the glyph could not be measured.
    bool PlaceGlyph(Display& display, int code, const GlyphImage& image, const GlyphCell& cell,
                    int side, int& penX, int& row, Caller caller);
};

}  // namespace Vireo
