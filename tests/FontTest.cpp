#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Vireo/FontManager.h"
#include "tests/LogCapture.h"
#include "tests/SdlTestSession.h"
#include "tests/TestSupport.h"

namespace {

using Vireo::Color;
using Vireo::Rect;

const std::string FONT = std::string(TESSALY_SOURCE_DIR) + "/resources/fonts/Comfortaa.ttf";

// The game's own font, converted at the two sizes the game uses.
class FontTest : public TestSupport::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        TestSupport::LogCapture log;
        fonts->AddFont(*display, 0, 32, FONT);
        fonts->AddFont(*display, 1, 14, FONT);
        loadLines = log.Messages();
        large = fonts->GetFont(0);
        small = fonts->GetFont(1);
        ASSERT_NE(nullptr, large) << log;
        ASSERT_NE(nullptr, small) << log;
    }
    void TearDown() override {
        fonts.reset();
        RendererTest::TearDown();
    }

    // Width of a text made of one character.
    int Advance(Vireo::Font* font, char16_t c) { return font->glyphs[c].w; }

    std::unique_ptr<Vireo::FontManager> fonts = std::make_unique<Vireo::FontManager>();
    Vireo::Font* large = nullptr;
    Vireo::Font* small = nullptr;
    // What loading the two fonts logged, without time stamps.
    std::vector<std::string> loadLines;
};

TEST_F(FontTest, GlyphFailuresNameTheConversionNotItsHelpers) {
    // The soft hyphen (173) has no image in this font, at either size.
    int lines = 0;
    for (const std::string& line : loadLines) {
        if (line.rfind("[ERROR] Couldn't create glyph surface!", 0) == 0) {
            ++lines;
            EXPECT_NE(std::string::npos,
                      line.find(" Font::ConvertToBitmapFont() Vireo/Font.cpp line "))
                << line;
        }
    }
    EXPECT_EQ(2, lines) << testing::PrintToString(loadLines);
}

TEST_F(FontTest, AtlasSideFollowsSizeAndEveryCodeHasAGlyph) {
    for (auto [font, side] : {std::pair{large, 512}, {small, 224}}) {
        int w = 0;
        int h = 0;
        ASSERT_EQ(0, SDL_QueryTexture(font->atlas, nullptr, nullptr, &w, &h));
        EXPECT_EQ(side, w);
        EXPECT_EQ(side, h);
        EXPECT_EQ(256u, font->glyphs.size());
        EXPECT_EQ(Rect(), font->glyphs[10]);
        EXPECT_GT(font->glyphs['A'].w, 0);
        EXPECT_GT(font->lineHeight, 0);
        for (const Rect& glyph : font->glyphs) {
            EXPECT_LE(glyph.x + glyph.w, side);
        }
    }
    EXPECT_EQ(32, large->size);
    EXPECT_THAT(loadLines, testing::Contains(testing::StartsWith("Font loaded! Filepath: " + FONT +
                                                                 " Size: 14")));
}

// Game texts hold typographic marks past the first 256 codes ("Making a level…"): they are in
// the atlas, in cells of their own, and measure and draw like any letter.
TEST_F(FontTest, TheEllipsisDashesAndCurlyQuotesHaveGlyphs) {
    for (Vireo::Font* font : {large, small}) {
        ASSERT_EQ(std::size(Vireo::Font::EXTRA_CODES), font->extraGlyphs.size());
        for (const auto& [code, glyph] : font->extraGlyphs) {
            EXPECT_GT(glyph.w, 0) << static_cast<int>(code);
            EXPECT_EQ(font->lineHeight, glyph.h);
            for (const Rect& other : font->glyphs) {
                EXPECT_FALSE(glyph.Intersects(other)) << static_cast<int>(code);
            }
        }
        EXPECT_EQ(font->GetTextSize(u"level").w + font->Glyph(u'\u2026')->w,
                  font->GetTextSize(u"level\u2026").w);
        EXPECT_FALSE(font->HasGlyph(u'\u2027'));
    }
}

// Glyph images differ in height: a "p" reaches below the font's box, an accented capital above
// it. Laid out by each image's own height they overlapped and spoiled each other.
TEST_F(FontTest, GlyphCellsShareOneHeightAndNeverOverlap) {
    for (Vireo::Font* font : {large, small}) {
        std::vector<Rect> placed;
        for (const Rect& glyph : font->glyphs) {
            if (glyph.w == 0) {
                continue;
            }
            EXPECT_EQ(font->lineHeight, glyph.h);
            for (const Rect& other : placed) {
                ASSERT_FALSE(glyph.Intersects(other));
            }
            placed.push_back(glyph);
        }
        EXPECT_GT(placed.size(), 180u);
    }
}

TEST_F(FontTest, AccentedCapitalsShareTheBaselineOfPlainOnes) {
    // The lowest inked row of a glyph's cell is its baseline for these letters.
    auto lowestInk = [this](char16_t code) {
        const Rect glyph = large->glyphs[code];
        SDL_SetRenderTarget(display->renderer, large->atlas);
        int lowest = -1;
        for (int y = 0; y < glyph.h; ++y) {
            for (int x = 0; x < glyph.w; ++x) {
                if (PixelAt(glyph.x + x, glyph.y + y).a > 128) {
                    lowest = y;
                    break;
                }
            }
        }
        SDL_SetRenderTarget(display->renderer, nullptr);
        return lowest;
    };
    EXPECT_EQ(lowestInk(u'A'), lowestInk(u'\u00C0'));
    EXPECT_EQ(lowestInk(u'E'), lowestInk(u'\u00C9'));
    EXPECT_LT(lowestInk(u'A'), lowestInk(u'p'));
}

TEST_F(FontTest, TabHasAnAdvanceButNoInk) {
    const Rect tab = large->glyphs[9];
    ASSERT_GT(tab.w, 0);
    SDL_SetRenderTarget(display->renderer, large->atlas);
    for (int y = tab.y; y < tab.y + tab.h; y += 3) {
        for (int x = tab.x; x < tab.x + tab.w; x += 2) {
            EXPECT_EQ(0, PixelAt(x, y).a) << x << ", " << y;
        }
    }
    const Rect letter = large->glyphs['W'];
    int inked = 0;
    for (int y = letter.y; y < letter.y + letter.h; ++y) {
        for (int x = letter.x; x < letter.x + letter.w; ++x) {
            inked += PixelAt(x, y).a > 128;
        }
    }
    EXPECT_GT(inked, 50);
    SDL_SetRenderTarget(display->renderer, nullptr);
}

TEST_F(FontTest, TextSizeIsTheWidestLineByTheLineCount) {
    const int ab = Advance(large, 'a') + Advance(large, 'b');
    const int cde = Advance(large, 'c') + Advance(large, 'd') + Advance(large, 'e');
    EXPECT_EQ(Rect(0, 0, std::max(ab, cde), 2 * large->lineHeight), large->GetTextSize(u"ab\ncde"));
    EXPECT_EQ(Rect(0, 0, ab, large->lineHeight), large->GetTextSize(u"a\u0416b\U0001F3AE"));
    EXPECT_EQ(Rect(0, 0, 0, large->lineHeight), large->GetTextSize(u""));
}

TEST_F(FontTest, LetterAtPicksTheEarlierLetterOnASharedEdge) {
    const std::u16string text = u"Level";
    int edge = 0;
    for (int i = 0; i < 3; ++i) {
        edge += Advance(large, text[i]);
    }
    EXPECT_EQ(0, large->GetLetterAt(text, -5, 0));
    EXPECT_EQ(2, large->GetLetterAt(text, edge, 5));
    EXPECT_EQ(3, large->GetLetterAt(text, edge + 1, 5));
    EXPECT_EQ(5, large->GetLetterAt(text, large->GetTextSize(text).w + 1, 5));
    EXPECT_EQ(5, large->GetLetterAt(text, 3, large->lineHeight + 1));
    EXPECT_EQ(0, large->GetLetterAt(u"", 3, 3));
}

TEST_F(FontTest, LetterAtWarnsAboutLineFeedsAndIgnoresThem) {
    TestSupport::LogCapture log;
    const int index = large->GetLetterAt(u"a\nb", Advance(large, 'a') + 1, 2);
    EXPECT_EQ(2, index);
    // One log line, with the line feed inside it.
    EXPECT_EQ(
        std::vector<std::string>{"[DEBUG] Font::GetLetterAt function was designed for one row "
                                 "texts! Text inserted: a\nb"},
        log.Messages());
}

TEST_F(FontTest, SecondFontUnderAKeyIsIgnoredAndAMissingFileGivesNull) {
    TestSupport::LogCapture log;
    fonts->AddFont(*display, 0, 14, FONT);
    fonts->AddFont(*display, 2, 20, "resources/fonts/missing.ttf");
    Vireo::Font* missing = fonts->GetFont(2);
    Vireo::Font* again = fonts->GetFont(2);
    const auto lines = log.Messages();
    EXPECT_EQ(large, fonts->GetFont(0));
    EXPECT_EQ(32, fonts->GetFont(0)->size);
    EXPECT_EQ("[DEBUG] There is already a font with this key! Key: 0", lines[0]);
    EXPECT_EQ(nullptr, missing);
    EXPECT_EQ(nullptr, again);
    int errors = 0;
    for (const std::string& line : lines) {
        errors += line.find("[ERROR] You can't get the font") == 0 &&
                  line.find("Key: 2 FontManager::GetFont()") != std::string::npos;
    }
    EXPECT_EQ(2, errors);
}

// Text drawing, read back from a target: where each line starts and that the tint is applied.
class TextDrawingTest : public FontTest {
protected:
    // The leftmost and topmost inked pixel inside an area.
    std::pair<int, int> InkOrigin(const Rect& area) {
        int left = -1;
        int top = -1;
        for (int y = area.y; y < area.y + area.h; ++y) {
            for (int x = area.x; x < area.x + area.w; ++x) {
                if (PixelAt(x, y).a > 100) {
                    left = left < 0 ? x : std::min(left, x);
                    top = top < 0 ? y : top;
                }
            }
        }
        return {left, top};
    }

    // Where the glyph's ink starts inside its own box.
    std::pair<int, int> InkOffset(char16_t c) {
        UseFreshTarget(200, 200);
        display->useCamera = false;
        display->DrawText(large, std::u16string(1, c), Rect(0, 0, 0, 0), Color(255, 255, 255), 0);
        const auto origin = InkOrigin(Rect(0, 0, 100, 100));
        SDL_SetRenderTarget(display->renderer, nullptr);
        SDL_DestroyTexture(target);
        target = nullptr;
        return origin;
    }
};

TEST_F(TextDrawingTest, LineFeedStartsTheNextLineAtTheSameLeftEdge) {
    const auto offsetA = InkOffset('A');
    const auto offsetB = InkOffset('B');
    UseFreshTarget(300, 300);
    display->useCamera = true;
    display->camera.x = 40;
    display->camera.y = 40;
    display->DrawText(large, u"A\nB", Rect(50, 60, 0, 0), Color(255, 0, 0), Vireo::ALIGN_LEFT);
    const int line = large->lineHeight;
    const auto a = InkOrigin(Rect(0, 0, 300, 20 + line));
    const auto b = InkOrigin(Rect(0, 20 + line, 300, line));
    EXPECT_EQ(10 + offsetA.first, a.first);
    EXPECT_EQ(20 + offsetA.second, a.second);
    EXPECT_EQ(10 + offsetB.first, b.first);
    EXPECT_EQ(20 + line + offsetB.second, b.second);
    const Color ink = PixelAt(a.first + 2, a.second + line / 2);
    EXPECT_EQ(0, ink.g);
    EXPECT_EQ(0, ink.b);
}

TEST_F(TextDrawingTest, AlignmentShiftsByTheWholeOrHalfWidth) {
    const std::u16string text = u"Menu";
    const int width = large->GetTextSize(text).w;
    const auto offset = InkOffset('M');
    display->useCamera = false;
    for (auto [align, left] : {std::pair{Vireo::ALIGN_RIGHT, 500 - width},
                               {Vireo::ALIGN_CENTER, 500 - width / 2},
                               {7, 500}}) {
        UseFreshTarget(700, 100);
        display->DrawText(large, text, Rect(500, 10, 0, 0), Color(255, 255, 255), align);
        EXPECT_EQ(left + offset.first, InkOrigin(Rect(0, 0, 700, 100)).first) << align;
        SDL_SetRenderTarget(display->renderer, nullptr);
        SDL_DestroyTexture(target);
        target = nullptr;
    }
}

TEST_F(TextDrawingTest, CharactersWithoutAGlyphAreSkippedWithoutAGap) {
    display->useCamera = false;
    UseFreshTarget(400, 100);
    display->DrawText(large, u"ab", Rect(0, 0, 0, 0), Color(255, 255, 255), 0);
    std::vector<Color> plain;
    for (int x = 0; x < 120; ++x) {
        plain.push_back(PixelAt(x, large->lineHeight / 2));
    }
    UseFreshTarget(400, 100);
    display->DrawText(large, u"a\u0416b", Rect(0, 0, 0, 0), Color(255, 255, 255), 0);
    for (int x = 0; x < 120; ++x) {
        EXPECT_EQ(plain[x], PixelAt(x, large->lineHeight / 2)) << x;
    }
}

TEST_F(TextDrawingTest, NullFontOrEmptyTextDrawsNothing) {
    UseFreshTarget(50, 50);
    display->DrawText(nullptr, u"abc", Rect(0, 0, 0, 0), Color(255, 255, 255), 0);
    display->DrawText(large, u"", Rect(0, 0, 0, 0), Color(255, 255, 255), 0);
    EXPECT_EQ(Color(0, 0, 0, 0), PixelAt(10, 10));
}

}  // namespace
