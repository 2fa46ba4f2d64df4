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
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextConversionTest, UnpairedSurrogatesBecomeReplacementCharacters) {
    WideString wide = u"x";
    wide += static_cast<char16_t>(0xD800);
    wide += u"y";
    wide += static_cast<char16_t>(0xDC00);
    EXPECT_EQ("x\xEF\xBF\xBDy\xEF\xBF\xBD", WideToUtf8(wide));
}

}  // namespace
