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

// A run of character codes, both ends included.
struct CodeRange {
    char16_t first = 0;
    char16_t last = 0;
};

// A TrueType font at one size, turned once into a bitmap atlas: white glyphs on transparency,
// one rectangle per character code. Text is then drawn by copying and tinting rectangles of
// the atlas (Display::DrawText) and measured by adding up their widths.
class Font {
public:
    // Codes below this are found by index in glyphs, the rest by a search in higherGlyphs.
    static constexpr char16_t DIRECT_CODES = 256;
    // No side of an atlas is longer, so that every renderer takes the texture.
    static constexpr int MAX_ATLAS_SIDE = 2048;

    // The codes an atlas holds unless its loader asks for others: Latin and Cyrillic text of
    // the European languages with the typographic marks it commonly holds. The first range
    // sets the line (see ConvertToBitmapFont).
    inline static const std::vector<CodeRange> TEXT_RANGES = {
        {0x0000, 0x00FF},  // Basic Latin and Latin-1, with « », the no-break space, ¿ and ¡
        {0x0100, 0x017F},  // Latin Extended-A: œ, Œ, Ÿ and the letters of central Europe
        {0x0400, 0x045F},  // Cyrillic
        {0x2009, 0x2009},  // thin space
        {0x2013, 0x2014},  // en and em dash
        {0x2018, 0x201A},  // ‘ ’ ‚
        {0x201C, 0x201E},  // “ ” „
        {0x2022, 0x2022},  // bullet
        {0x2026, 0x2026},  // ellipsis
        {0x202F, 0x202F},  // narrow no-break space, before French ; : ! ? and inside « »
        {0x2039, 0x203A},  // ‹ ›
        {0x20AC, 0x20AC},  // euro sign
        {0x2116, 0x2116},  // numero sign
    };

    // The narrow spaces a font often lacks. Where it does, they get a blank glyph of half the
    // font's word space, so that typeset French keeps its gaps.
    static constexpr char16_t NARROW_SPACES[] = {u'\u2009', u'\u202F'};

    Font() = default;
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Opens the file at the given size, builds the atlas of the given codes and closes the file
    // again. A font that already has a file or an atlas keeps it (debug line). A file that
    // cannot be opened leaves the font without an atlas, which counts as not loaded.
    void Load(Display& display, const std::string& path, int pointSize,
              const std::vector<CodeRange>& ranges);

    // Renders the codes of the ranges into an atlas just large enough for them, at most
    // MAX_ATLAS_SIDE on a side. Every code below DIRECT_CODES is rendered as the font draws it
    // (a code it lacks as its stand-in box); from there on only the codes the font has, and the
    // NARROW_SPACES. The glyphs of the first range set the line height and the baseline; a
    // glyph of a later range that reaches lower hangs below its line. A glyph that cannot be
    // rendered stays empty; what does not fit into the largest atlas is left out (error line).
    void ConvertToBitmapFont(Display& display, const std::vector<CodeRange>& ranges);

    // {0, 0, width of the widest line, lines * lineHeight}. Characters without a glyph add
    // nothing.
    Rect GetTextSize(const WideString& text) const;

    // text with its spaces turned into line breaks where a line would grow wider than
    // maxWidth: a sentence that a translation lengthens wraps rather than runs off the window.
    // A word wider than maxWidth on its own keeps a line to itself.
    WideString Wrapped(const WideString& text, int maxWidth) const;

    // The index of the letter under (x, y), relative to the top-left corner of a one-row text;
    // the text's length when no letter is there. On the shared edge of two letters the earlier
    // one wins. Called by the text box to place its caret.
    int GetLetterAt(const WideString& text, int x, int y) const;

    bool HasGlyph(char16_t code) const { return Glyph(code) != nullptr; }
    // The atlas rectangle of a code; null for a code the atlas does not hold. An empty
    // rectangle (the line feed's) draws nothing and does not move the pen. Called for every
    // character drawn, every frame: the codes below DIRECT_CODES are one index away.
    const Rect* Glyph(char16_t code) const {
        return code < glyphs.size() ? &glyphs[code] : HigherGlyph(code);
    }

    int size = 0;
    // The height of the first range's cells, by which line breaks move down.
    int lineHeight = 0;
    // The rectangles of the codes from 0 up to the highest code below DIRECT_CODES that the
    // ranges hold; codes left out among them (by the ranges or a full atlas) have empty ones.
    std::vector<Rect> glyphs;
    // The rectangles of the placed codes from DIRECT_CODES on, sorted by code. A rectangle is
    // lineHeight tall, or taller for a glyph hanging below its line.
    std::vector<std::pair<char16_t, Rect>> higherGlyphs;
    SDL_Texture* atlas = nullptr;
    // Open only while Load runs.
    TTF_Font* ttfFont = nullptr;

private:
    // One rendered glyph before it goes into the atlas.
    struct GlyphImage {
        char16_t code = 0;
        // Null for a blank glyph and for a code without an image.
        SDL_Surface* surface = nullptr;
        // The image's size; a width of 0 leaves the code without a place in the atlas.
        int width = 0;
        int height = 0;
        // Rows the image has above the font's ascent.
        int extraTop = 0;
        // False for a glyph that only advances the pen: its place stays transparent.
        bool inked = true;
    };
    // The atlas cell the glyphs share: its height, and how far down the baseline moves so
    // that the tallest accent of the first range fits.
    struct GlyphCell {
        int height = 0;
        int baselineShift = 0;
    };
    // Where each image goes: one rectangle per image, empty for an image left out.
    struct AtlasLayout {
        int width = 0;
        int height = 0;
        std::vector<Rect> places;
        bool full = false;
    };

    // Where ConvertToBitmapFont called a helper: the helpers' error lines name the conversion,
    // which is what a reader of the log knows, not the helper.
    struct Caller {
        const char* function;
        int line;
    };

    const Rect* HigherGlyph(char16_t code) const;
    void CreateAtlas(Display& display, int width, int height, Caller caller);
    // Images of the codes of the ranges in code order, each code once; codes from
    // DIRECT_CODES on that the font lacks get none.
    std::vector<GlyphImage> RenderGlyphImages(const std::vector<CodeRange>& ranges, Caller caller);
    GlyphImage RenderGlyphImage(char16_t code, Caller caller);
    GlyphImage BlankSpaceImage(char16_t code);
    static GlyphCell CellFor(const std::vector<GlyphImage>& images, const CodeRange& setter);
    // How tall an image's rectangle is: the cell, or more for ink below the cell.
    static int PlaceHeight(const GlyphImage& image, const GlyphCell& cell);
    static AtlasLayout LayOut(const std::vector<GlyphImage>& images, const GlyphCell& cell,
                              int maxSide);
    static AtlasLayout LayOutInWidth(const std::vector<GlyphImage>& images, int rowPitch,
                                     const GlyphCell& cell, int width, int maxSide);
    // False when the glyph could not be made a texture (error line).
    bool DrawIntoAtlas(Display& display, const GlyphImage& image, const Rect& place,
                       const GlyphCell& cell, Caller caller);
};

}  // namespace Vireo
