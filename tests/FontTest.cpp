#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>   // Required for: std::snprintf()
#include <fstream>  // Required for: std::ifstream

#include "Vireo/FontManager.h"
#include "Vireo/TextConversion.h"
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
    int Advance(Vireo::Font* font, char16_t c) { return font->Glyph(c)->w; }

    // The alpha of every pixel of a glyph's rectangle in the atlas, row by row.
    std::vector<Uint8> GlyphAlpha(Vireo::Font* font, char16_t code) {
        const Rect glyph = *font->Glyph(code);
        std::vector<Uint32> pixels(static_cast<std::size_t>(glyph.w * glyph.h));
        const SDL_Rect area{glyph.x, glyph.y, glyph.w, glyph.h};
        SDL_SetRenderTarget(display->renderer, font->atlas);
        EXPECT_EQ(0, SDL_RenderReadPixels(display->renderer, &area, SDL_PIXELFORMAT_ARGB8888,
                                          pixels.data(), glyph.w * 4))
            << SDL_GetError();
        SDL_SetRenderTarget(display->renderer, nullptr);
        std::vector<Uint8> alpha;
        for (Uint32 pixel : pixels) {
            alpha.push_back(static_cast<Uint8>(pixel >> 24));
        }
        return alpha;
    }

    // The first and last row of a glyph's rectangle with ink in it; -1, -1 for none.
    std::pair<int, int> InkedRows(Vireo::Font* font, char16_t code) {
        const int w = font->Glyph(code)->w;
        const std::vector<Uint8> alpha = GlyphAlpha(font, code);
        std::pair<int, int> rows{-1, -1};
        for (std::size_t i = 0; i < alpha.size(); ++i) {
            if (alpha[i] > 128) {
                const int row = static_cast<int>(i) / w;
                rows.first = rows.first < 0 ? row : rows.first;
                rows.second = row;
            }
        }
        return rows;
    }

    // Every rectangle of the atlas, of the codes below 256 and above.
    static std::vector<Rect> AllGlyphs(const Vireo::Font* font) {
        std::vector<Rect> all = font->glyphs;
        for (const auto& entry : font->higherGlyphs) {
            all.push_back(entry.second);
        }
        return all;
    }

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

// The atlas is sized from what it holds, and stays within what every renderer takes.
TEST_F(FontTest, AtlasIsSizedToItsGlyphsAndHoldsThemAll) {
    std::pair<int, int> sides[2];
    for (int i : {0, 1}) {
        Vireo::Font* font = i == 0 ? large : small;
        int w = 0;
        int h = 0;
        ASSERT_EQ(0, SDL_QueryTexture(font->atlas, nullptr, nullptr, &w, &h));
        EXPECT_LE(w, Vireo::Font::MAX_ATLAS_SIDE);
        EXPECT_LE(h, Vireo::Font::MAX_ATLAS_SIDE);
        sides[i] = {w, h};
        EXPECT_EQ(256u, font->glyphs.size());
        EXPECT_EQ(Rect(), font->glyphs[10]);
        EXPECT_GT(font->lineHeight, 0);
        long area = 0;
        for (const Rect& glyph : AllGlyphs(font)) {
            EXPECT_LE(glyph.x + glyph.w, w);
            EXPECT_LE(glyph.y + glyph.h, h);
            area += static_cast<long>(glyph.w) * glyph.h;
        }
        // Rows end with room to spare, but an atlas mostly empty is one sized by guess.
        EXPECT_GT(area, static_cast<long>(w) * h * 7 / 10) << w << " x " << h;
        EXPECT_THAT(font->higherGlyphs,
                    testing::IsSupersetOf({testing::Key(u'\u0152'), testing::Key(u'\u042F'),
                                           testing::Key(u'\u2026')}));
        EXPECT_TRUE(std::is_sorted(font->higherGlyphs.begin(), font->higherGlyphs.end(),
                                   [](const auto& a, const auto& b) { return a.first < b.first; }));
    }
    EXPECT_GT(sides[0].first, sides[1].first);
    EXPECT_EQ(32, large->size);
    EXPECT_THAT(loadLines, testing::Contains(testing::StartsWith("Font loaded! Filepath: " + FONT +
                                                                 " Size: 14")));
}

// At a size whose glyphs cannot all fit, the atlas stops at the largest side and keeps what
// it placed: a font that asked for an oversized texture would not load at all.
TEST_F(FontTest, AnOversizedFontFillsTheLargestAtlasAndKeepsTheFirstCodes) {
    TestSupport::LogCapture log;
    fonts->AddFont(*display, 3, 200, FONT);
    Vireo::Font* huge = fonts->GetFont(3);
    ASSERT_NE(nullptr, huge) << log;
    int w = 0;
    int h = 0;
    ASSERT_EQ(0, SDL_QueryTexture(huge->atlas, nullptr, nullptr, &w, &h));
    EXPECT_EQ(Vireo::Font::MAX_ATLAS_SIDE, w);
    EXPECT_LE(h, Vireo::Font::MAX_ATLAS_SIDE);
    EXPECT_GT(Advance(huge, 'A'), 0);
    EXPECT_FALSE(huge->HasGlyph(u'\u042F'));
    for (const Rect& glyph : AllGlyphs(huge)) {
        EXPECT_LE(glyph.y + glyph.h, h);
    }
    EXPECT_THAT(log.Messages(),
                testing::Contains(testing::StartsWith(
                    "[ERROR] Can't render anymore letters to the texture it's full! Font size: "
                    "200 Font::ConvertToBitmapFont()")));
}

// Translated texts hold the typographic marks of their languages: they are in the atlas, in
// cells of their own, and measure and draw like any letter.
TEST_F(FontTest, TypographicMarksHaveGlyphs) {
    const std::u16string marks =
        u"\u2013\u2014\u2018\u2019\u201A\u201C\u201D\u201E\u2022\u2026"
        u"\u2039\u203A\u20AC\u2116\u00AB\u00BB";
    for (Vireo::Font* font : {large, small}) {
        for (char16_t mark : marks) {
            ASSERT_TRUE(font->HasGlyph(mark)) << std::hex << static_cast<int>(mark);
            EXPECT_GT(Advance(font, mark), 0) << std::hex << static_cast<int>(mark);
            const std::vector<Uint8> alpha = GlyphAlpha(font, mark);
            EXPECT_GT(std::count_if(alpha.begin(), alpha.end(), [](Uint8 a) { return a > 128; }), 0)
                << std::hex << static_cast<int>(mark);
        }
        EXPECT_EQ(font->GetTextSize(u"level").w + Advance(font, u'\u2026'),
                  font->GetTextSize(u"level\u2026").w);
    }
}

// The font has no thin and no narrow no-break space, which French puts before "?" and inside
// « »: they are blank and narrower than a word space, so that the gap stays.
TEST_F(FontTest, NarrowSpacesTheFontLacksAreBlankAndNarrowerThanASpace) {
    for (Vireo::Font* font : {large, small}) {
        for (char16_t space : Vireo::Font::NARROW_SPACES) {
            ASSERT_TRUE(font->HasGlyph(space)) << std::hex << static_cast<int>(space);
            EXPECT_GT(Advance(font, space), 0);
            EXPECT_LT(Advance(font, space), Advance(font, u' '));
            const std::vector<Uint8> alpha = GlyphAlpha(font, space);
            EXPECT_EQ(0, *std::max_element(alpha.begin(), alpha.end()));
        }
    }
}

// Words of every language the game is translated into: each character has a glyph with a
// width and, but for spaces, ink, in both fonts.
TEST_F(FontTest, SampleWordsOfEveryLanguageHaveAllTheirGlyphs) {
    const std::pair<const char*, std::u16string> words[] = {
        {"de", u"Größe"},
        {"de", u"\u201EZurück\u201C zur Übersicht"},
        {"fr", u"Œuvre"},
        {"fr", u"L\u2019œil du cœur, déjà vu\u202F!"},
        {"fr", u"«\u202FNiveau suivant\u202F» Ÿ ç"},
        {"es", u"Sí, ¿qué?"},
        {"es", u"¡Año pequeño!"},
        {"pt_BR", u"Ação"},
        {"pt_BR", u"Não há lições à vista"},
        {"ru", u"Уровень пройден"},
        {"ru", u"«Ещё раз» — №\u00A012, ЁЖЗИЙЩЪЫЬЭЮЯ ёжзийщъыьэюя"},
    };
    for (Vireo::Font* font : {large, small}) {
        for (const auto& [language, word] : words) {
            for (char16_t c : word) {
                const std::string where = std::string(language) + " \"" + Vireo::WideToUtf8(word) +
                                          "\", " + Vireo::WideToUtf8(std::u16string(1, c)) +
                                          " at size " + std::to_string(font->size);
                ASSERT_TRUE(font->HasGlyph(c)) << where;
                EXPECT_GT(Advance(font, c), 0) << where;
                if (c == u' ' || c == u'\u00A0' || c == u'\u202F') {
                    continue;
                }
                const std::vector<Uint8> alpha = GlyphAlpha(font, c);
                EXPECT_GT(*std::max_element(alpha.begin(), alpha.end()), 128) << where;
            }
            EXPECT_GT(font->GetTextSize(word).w, 0) << language;
        }
    }
}

// Codes outside the atlas, and codes inside its ranges that the font has no glyph for, are
// measured and hit-tested as nothing.
TEST_F(FontTest, CodesWithoutAGlyphMeasureAsNothing) {
    // U+0149 lies in Latin Extended-A but this font lacks it; U+4E2D lies in no range; U+D83C is
    // half of a surrogate pair.
    for (char16_t missing : {u'\u0149', u'\u4E2D', static_cast<char16_t>(0xD83C), u'\uFFFF'}) {
        for (Vireo::Font* font : {large, small}) {
            EXPECT_FALSE(font->HasGlyph(missing)) << std::hex << static_cast<int>(missing);
            const std::u16string text = std::u16string(u"a") + missing + u"b";
            EXPECT_EQ(Advance(font, 'a') + Advance(font, 'b'), font->GetTextSize(text).w);
            EXPECT_EQ(2, font->GetLetterAt(text, Advance(font, 'a') + 1, 1));
        }
    }
}

// Glyph images differ in height: a "p" reaches below the font's box, an accented capital above
// it. Laid out by each image's own height they overlapped and spoiled each other.
TEST_F(FontTest, GlyphCellsShareOneHeightAndNeverOverlap) {
    for (Vireo::Font* font : {large, small}) {
        std::vector<Rect> placed;
        for (const Rect& glyph : AllGlyphs(font)) {
            if (glyph.w == 0) {
                continue;
            }
            EXPECT_GE(glyph.h, font->lineHeight);
            for (const Rect& other : placed) {
                ASSERT_FALSE(glyph.Intersects(other));
            }
            placed.push_back(glyph);
        }
        for (const Rect& glyph : font->glyphs) {
            if (glyph.w != 0) {
                EXPECT_EQ(font->lineHeight, glyph.h);
            }
        }
        EXPECT_GT(placed.size(), 400u);
    }
}

TEST_F(FontTest, AccentedAndCyrillicCapitalsShareTheBaselineOfPlainOnes) {
    // The lowest inked row of a glyph's cell is its baseline for these letters.
    auto lowestInk = [this](char16_t code) { return InkedRows(large, code).second; };
    const std::pair<char16_t, char16_t> pairs[] = {
        {u'A', u'\u00C0'}, {u'E', u'\u00C9'}, {u'Z', u'\u017D'},
        {u'A', u'\u0410'}, {u'E', u'\u0401'}, {u'\u0418', u'\u0419'},
    };
    for (auto [plain, marked] : pairs) {
        EXPECT_EQ(lowestInk(plain), lowestInk(marked)) << std::hex << static_cast<int>(marked);
    }
    EXPECT_LT(lowestInk(u'A'), lowestInk(u'p'));
}

// An ogonek reaches lower than anything below 256, which sets the line: the letter hangs below
// its line instead of losing its hook or pushing every line of text apart.
TEST_F(FontTest, GlyphsReachingBelowTheLineHangBelowIt) {
    for (Vireo::Font* font : {large, small}) {
        const Rect hooked = *font->Glyph(u'\u0105');
        EXPECT_GT(hooked.h, font->lineHeight) << font->size;
        EXPECT_GE(InkedRows(font, u'\u0105').second, font->lineHeight) << font->size;
        EXPECT_EQ(InkedRows(font, u'a').first, InkedRows(font, u'\u0105').first) << font->size;
    }
}

// A sentence wraps at its spaces to the width given, and every line keeps to it.
TEST_F(FontTest, WrappedTextBreaksAtSpacesWithinTheWidth) {
    const int twoWords = small->GetTextSize(u"one two").w;
    EXPECT_EQ(u"one two\nthree", small->Wrapped(u"one two three", twoWords));
    EXPECT_EQ(u"one two three", small->Wrapped(u"one two three", 10000));
    EXPECT_EQ(u"one\ntwo\nthree", small->Wrapped(u"one two three", 1)) << "a word alone stays";
    EXPECT_EQ(u"one\ntwo three", small->Wrapped(u"one\ntwo three", 10000)) << "breaks kept";
    EXPECT_EQ(u"", small->Wrapped(u"", 100));
    const Vireo::WideString sentence =
        u"Проверка: пройти нельзя: света не хватает. Кратчайший путь займёт около 67 тактов.";
    const Vireo::WideString wrapped = small->Wrapped(sentence, 200);
    EXPECT_LE(small->GetTextSize(wrapped).w, 200);
    EXPECT_GT(small->GetTextSize(wrapped).h, small->lineHeight);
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
    EXPECT_EQ(Rect(0, 0, ab, large->lineHeight), large->GetTextSize(u"a\u0149b\U0001F3AE"));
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

// One entry of a gettext catalogue (.po), its texts unescaped.
struct CatalogueEntry {
    std::string msgid;
    std::vector<std::string> msgstrs;
};

// The text of a quoted .po string: `"a \"b\"\n"` is `a "b"` and a line feed.
std::string Unquoted(const std::string& quoted) {
    std::string text;
    const std::size_t open = quoted.find('"');
    const std::size_t close = quoted.rfind('"');
    for (std::size_t i = open + 1; open != std::string::npos && i < close; ++i) {
        if (quoted[i] != '\\' || i + 1 >= close) {
            text += quoted[i];
            continue;
        }
        const char escaped = quoted[++i];
        text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped == 'r' ? '\r' : escaped;
    }
    return text;
}

// The entries of a catalogue, its header (the empty msgid) and obsolete entries left out.
std::vector<CatalogueEntry> ReadCatalogue(const std::string& path) {
    std::vector<CatalogueEntry> entries;
    std::ifstream file(path);
    std::string line;
    CatalogueEntry entry;
    std::string* continued = nullptr;
    auto finish = [&] {
        if (!entry.msgid.empty()) {
            entries.push_back(entry);
        }
        entry = CatalogueEntry();
    };
    while (std::getline(file, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') {
            continued = nullptr;
            continue;
        }
        const std::string keyword = line.substr(start, line.find_first_of(" \t\"", start) - start);
        if (keyword.empty()) {
            if (continued != nullptr) {
                *continued += Unquoted(line);
            }
            continue;
        }
        if ((keyword == "msgctxt" || keyword == "msgid") && !entry.msgstrs.empty()) {
            finish();
        }
        if (keyword == "msgid") {
            continued = &entry.msgid;
        } else if (keyword.rfind("msgstr", 0) == 0) {
            entry.msgstrs.emplace_back();
            continued = &entry.msgstrs.back();
        } else {
            // msgctxt and msgid_plural: what the check names is the msgid.
            continued = nullptr;
            continue;
        }
        *continued = Unquoted(line);
    }
    finish();
    return entries;
}

// A line for every character of a translation that the font has no glyph for, naming the
// catalogue, the msgid and the character. A line feed needs none.
std::vector<std::string> CharactersWithoutGlyphs(const Vireo::Font& font, const std::string& path) {
    std::vector<std::string> problems;
    for (const CatalogueEntry& entry : ReadCatalogue(path)) {
        for (const std::string& msgstr : entry.msgstrs) {
            for (char16_t c : Vireo::Utf8ToWide(msgstr)) {
                const Rect* glyph = font.Glyph(c);
                if (c == u'\n' || (glyph != nullptr && glyph->w > 0)) {
                    continue;
                }
                char code[8];
                std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
                problems.push_back(path + ": the translation of \"" + entry.msgid + "\" holds " +
                                   code + " \"" + Vireo::WideToUtf8(std::u16string(1, c)) +
                                   "\", which has no glyph at size " + std::to_string(font.size));
            }
        }
    }
    return problems;
}

// Every translation the game ships can be drawn in the small font, which most texts use.
TEST_F(FontTest, EveryTranslatedTextHasAGlyphForEachCharacter) {
    const std::string directory = std::string(TESSALY_SOURCE_DIR) + "/po";
    std::vector<std::string> problems;
    for (const std::string& name : TestSupport::ListDirectory(directory)) {
        if (name.size() > 3 && name.compare(name.size() - 3, 3, ".po") == 0) {
            for (const std::string& problem :
                 CharactersWithoutGlyphs(*small, directory + "/" + name)) {
                problems.push_back(problem);
            }
        }
    }
    EXPECT_THAT(problems, testing::IsEmpty());
}

// The check above finds what it looks for: a character the font lacks in any msgstr, across
// continued lines and escapes, and nothing in a catalogue it can draw.
TEST_F(FontTest, TheCatalogueCheckNamesTheFileTheMsgidAndTheCharacter) {
    TestSupport::TemporaryDirectory directory;
    const std::string path = directory.File("xx.po");
    TestSupport::WriteFile(path,
                           "# Translators test a font.\n"
                           "msgid \"\"\n"
                           "msgstr \"\"\n"
                           "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                           "\n"
                           "msgid \"Play\"\n"
                           "msgstr \"Jouer\"\n"
                           "\n"
                           "msgctxt \"menu\"\n"
                           "msgid \"\"\n"
                           "\"Say \\\"hi\\\"\\n\"\n"
                           "\"to all\"\n"
                           "msgstr \"\"\n"
                           "\"Dis \\\"salut\\\"\\n\"\n"
                           "\"à tous \xE4\xB8\xAD\"\n"
                           "\n"
                           "msgid \"%d level\"\n"
                           "msgid_plural \"%d levels\"\n"
                           "msgstr[0] \"%d niveau\"\n"
                           "msgstr[1] \"%d \xC5\x89niveaux\"\n"
                           "\n"
                           "#~ msgid \"Gone\"\n"
                           "#~ msgstr \"\xE4\xB8\xAD\"\n");
    EXPECT_EQ(
        (std::vector<std::string>{
            path + ": the translation of \"Say \"hi\"\nto all\" holds U+4E2D \"\xE4\xB8\xAD\", "
                   "which has no glyph at size 14",
            path + ": the translation of \"%d level\" holds U+0149 \"\xC5\x89\", which has no "
                   "glyph at size 14"}),
        CharactersWithoutGlyphs(*small, path));
    EXPECT_THAT(CharactersWithoutGlyphs(*small, TestSupport::FixturePath("locale/ru.po")),
                testing::IsEmpty());
    EXPECT_EQ(5u, ReadCatalogue(TestSupport::FixturePath("locale/ru.po")).size());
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
    display->DrawText(large, u"a\u0149b\u4E2D", Rect(0, 0, 0, 0), Color(255, 255, 255), 0);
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
