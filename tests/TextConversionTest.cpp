#include <gtest/gtest.h>

#include "Vireo/TextConversion.h"

namespace {

using Vireo::Utf8ToWide;
using Vireo::WideString;
using Vireo::WideToUtf8;

TEST(TextConversionTest, RoundTripsAsciiAccentsAndAstralCharacters) {
    const std::string text = "resources/maps/world1.sav \xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAE";
    const WideString wide = Utf8ToWide(text);
    // e-acute and the euro sign are one unit each, the game controller a surrogate pair.
    EXPECT_EQ(u"resources/maps/world1.sav \u00E9\u20AC\U0001F3AE", wide);
    EXPECT_EQ(text, WideToUtf8(wide));
}

struct InvalidCase {
    const char* name;
    std::string bytes;
    WideString expected;
};

class InvalidUtf8Test : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidUtf8Test, BecomesReplacementCharacters) {
    EXPECT_EQ(GetParam().expected, Utf8ToWide(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidUtf8Test,
    ::testing::Values(InvalidCase{"StrayContinuation", "a\x80z", u"a\uFFFDz"},
                      InvalidCase{"TruncatedAtEnd", "a\xE2\x82", u"a\uFFFD\uFFFD"},
                      InvalidCase{"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
                      InvalidCase{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      InvalidCase{"BeyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      InvalidCase{"LatinOneByte", "caf\xE9!", u"caf\uFFFD!"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(TextConversionTest, UnpairedSurrogatesBecomeReplacementCharacters) {
    WideString wide = u"x";
    wide += static_cast<char16_t>(0xD800);
    wide += u"y";
    wide += static_cast<char16_t>(0xDC00);
    EXPECT_EQ("x\xEF\xBF\xBDy\xEF\xBF\xBD", WideToUtf8(wide));
}

// The prefix must convert to exactly what converting the whole text and cutting it would give,
// except that a pair is never split.
TEST(TextConversionTest, Utf8PrefixFittingEndsOnAWholeCharacterWithinTheUnits) {
    struct Case {
        const char* text;
        std::size_t units;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"abc", 2, 2},
        {"abc", 10, 3},
        {"abc", 0, 0},
        {"", 5, 0},
        {"a\xC3\xA9z", 2, 3},          // a two-byte character is one unit
        {"a\xF0\x9F\x98\x80z", 2, 1},  // a pair does not fit in one unit
        {"a\xF0\x9F\x98\x80z", 3, 5},  // it does in two
        {"\xFF\xFE"
         "a",
         2, 2},              // each stray byte is one replacement unit
        {"\xE2\x82", 1, 1},  // a cut-off sequence: its lead byte alone
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        EXPECT_EQ(c.bytes, Vireo::Utf8PrefixFitting(text, c.units))
            << '"' << text << "\" in " << c.units;
        EXPECT_LE(Utf8ToWide(text.substr(0, c.bytes)).size(), c.units) << '"' << text << '"';
    }
}

}  // namespace
