// Translations read from catalogues that msgfmt compiled, and the plural rules of the languages
// the game speaks, without the C library's locales.
#include <gtest/gtest.h>

#include <algorithm>  // Required for: std::remove()
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Tessaly/Files/LanguageChoice.h"
#include "Vireo/MessageCatalog.h"
#include "Vireo/PluralRule.h"
#include "Vireo/Translation.h"
#include "tests/TestSupport.h"

namespace {

using Vireo::MessageCatalog;
using Vireo::PluralRule;

// The last digit decides, except after a ten: 21 takes form 0 and 22 form 1. 111 ends in 1, but
// 111 % 100 is 11, so the first condition fails; the second wants a last digit from 2 to 4, which
// leaves form 2.
const char* const RUSSIAN =
    "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
    "n%100>=20) ? 1 : 2);";

// The header is the value of a catalogue's Plural-Forms field, and forms is the nplurals it
// declares. The language only names the test and its failures, so it must be unique within the
// list.
struct RuleCase {
    const char* language;
    const char* header;
    int forms;
    // Counts, each with the form it takes.
    std::vector<std::pair<std::uint64_t, int>> counts;
};

class PluralRuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(PluralRuleTest, PicksEachCountsForm) {
    const RuleCase& c = GetParam();
    PluralRule rule;
    std::string reason;
    // Stops here on failure, since a refused header would leave English's rule to answer for the
    // counts below.
    ASSERT_TRUE(rule.Parse(c.header, reason)) << reason;
    EXPECT_EQ(c.forms, rule.Forms());
    for (const auto& [count, form] : c.counts) {
        EXPECT_EQ(form, rule.FormFor(count)) << c.language << ", " << count;
    }
}

// Two cases take some working out. In Arabic 102 % 100 is 2, neither within 3 to 10 nor at least
// 11, so form 5 is left. In the last case !(n-1) holds for 1 alone; 2 gives 5 / 5 % 2 = 1 and 3
// gives 7 / 5 % 2 = 1, both form 1, while 5 gives 11 / 5 % 2 = 0, form 2. The division is thus in
// whole numbers and runs from left to right.
INSTANTIATE_TEST_SUITE_P(
    Languages, PluralRuleTest,
    testing::Values(
        RuleCase{"German", "nplurals=2; plural=(n != 1);", 2, {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
        RuleCase{"French", "nplurals=2; plural=(n > 1);", 2, {{0, 0}, {1, 0}, {2, 1}, {100, 1}}},
        RuleCase{"Russian",
                 RUSSIAN,
                 3,
                 {{1, 0},
                  {2, 1},
                  {4, 1},
                  {5, 2},
                  {11, 2},
                  {12, 2},
                  {21, 0},
                  {22, 1},
                  {111, 2},
                  {1001, 0}}},
        RuleCase{"Japanese", "nplurals=1; plural=0;", 1, {{0, 0}, {1, 0}, {7, 0}}},
        // Six forms in a chain of conditions, and a rule without spaces.
        RuleCase{"Arabic",
                 "nplurals=6;plural=n==0?0:n==1?1:n==2?2:n%100>=3&&n%100<=10?3:n%100>=11?4:5;",
                 6,
                 {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {10, 3}, {11, 4}, {99, 4}, {100, 5}, {102, 5}}},
        RuleCase{"Unary and arithmetic",
                 "nplurals=3; plural=!(n-1) ? 0 : (n*2+1)/5 % 2 ? 1 : 2;",
                 3,
                 {{1, 0}, {2, 1}, {3, 1}, {5, 2}}}),
    [](const testing::TestParamInfo<RuleCase>& tested) {
        // GoogleTest allows no spaces in a test name. std::remove() only moves the kept characters
        // forward, so erase() has to cut off the tail: "Unary and arithmetic" becomes
        // "Unaryandarithmetic".
        std::string name = tested.param.language;
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        return name;
    });

// A damaged rule is refused and the rule held stays English's.
TEST(PluralRuleTest, RefusesWhatDoesNotRead) {
    // In order: nothing at all, no number of forms, none, too many, no rule, an open parenthesis,
    // a condition without its other branch, an operator without its right side, something after
    // the end, and a variable other than n.
    for (const char* header :
         {"", "plural=(n != 1);", "nplurals=0; plural=0;", "nplurals=99; plural=0;", "nplurals=2;",
          "nplurals=2; plural=(n != 1;", "nplurals=2; plural=n ? 1;", "nplurals=2; plural=n +;",
          "nplurals=2; plural=n 1;", "nplurals=2; plural=x;"}) {
        // A new rule for each header, so the two English forms checked below cannot come from an
        // earlier round.
        PluralRule rule;
        std::string reason;
        EXPECT_FALSE(rule.Parse(header, reason)) << header;
        EXPECT_FALSE(reason.empty()) << header;
        EXPECT_EQ(2, rule.Forms());
        EXPECT_EQ(0, rule.FormFor(1));
        EXPECT_EQ(1, rule.FormFor(5));
    }
}

// A catalogue is outside input: a rule that divides by zero or picks a form the language does
// not have still gives a form that exists.
TEST(PluralRuleTest, AlwaysPicksAFormThatExists) {
    PluralRule rule;
    std::string reason;
    // The division by zero is no fault of syntax: Parse() accepts it, and FormFor() answers with
    // form 0.
    ASSERT_TRUE(rule.Parse("nplurals=2; plural=n % 0;", reason)) << reason;
    EXPECT_EQ(0, rule.FormFor(3));
    // 3 + 5 is 8, past the last of the two forms, so the last one, 1, is taken.
    ASSERT_TRUE(rule.Parse("nplurals=2; plural=n + 5;", reason)) << reason;
    EXPECT_EQ(1, rule.FormFor(3));
    std::string deep = "nplurals=2; plural=";
    // The parentheses match, so it is their depth of 200 that gets the rule refused.
    deep += std::string(200, '(') + "n" + std::string(200, ')') + ";";
    EXPECT_FALSE(rule.Parse(deep, reason));
}

// Opened as binary so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, which the caller's size check catches.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The parameter is the path of a compiled catalogue; the same messages are expected from each.
class MessageCatalogTest : public testing::TestWithParam<const char*> {};

TEST_P(MessageCatalogTest, TranslatesWhatItHolds) {
    MessageCatalog catalog;
    std::string reason;
    ASSERT_TRUE(catalog.Load(GetParam(), reason)) << reason;
    EXPECT_EQ("Играть", catalog.Translate("Play"));
    EXPECT_EQ("закрыт", catalog.TranslateIn("level tile", "locked"));
    // The same text without its context is another message.
    EXPECT_EQ("locked", catalog.Translate("locked"));
    // 21, 3 and 11 take the forms 0, 1 and 2 of the Russian rule. TranslatePlural() only picks the
    // text: the %d stays in it.
    EXPECT_EQ("%d такт", catalog.TranslatePlural("%d tick", "%d ticks", 21));
    EXPECT_EQ("%d такта", catalog.TranslatePlural("%d tick", "%d ticks", 3));
    EXPECT_EQ("%d тактов", catalog.TranslatePlural("%d tick", "%d ticks", 11));
    EXPECT_EQ("ru", catalog.HeaderField("Language"));
}

TEST_P(MessageCatalogTest, ShowsTheEnglishOfWhatItLacks) {
    MessageCatalog catalog;
    std::string reason;
    ASSERT_TRUE(catalog.Load(GetParam(), reason)) << reason;
    EXPECT_EQ("Back", catalog.Translate("Back"));
    EXPECT_EQ("Levels", catalog.Translate("Levels"));
    // Both English texts are passed in, so they serve as the fallback when the catalogue lacks the
    // message: 1 gives the singular, 2 the plural.
    EXPECT_EQ("%d light", catalog.TranslatePlural("%d light", "%d lights", 1));
    EXPECT_EQ("%d lights", catalog.TranslatePlural("%d light", "%d lights", 2));
}

// msgfmt writes the machine's byte order unless told otherwise; either kind reads.
INSTANTIATE_TEST_SUITE_P(ByteOrders, MessageCatalogTest,
                         testing::Values(TESSALY_TEST_CATALOGUE, TESSALY_TEST_CATALOGUE_BIG),
                         [](const testing::TestParamInfo<const char*>& tested) {
                             return tested.index == 0 ? std::string("Little") : std::string("Big");
                         });

// A catalogue cut short anywhere, or with a table pointing past its end, is refused whole.
TEST(MessageCatalogDamageTest, RefusesACatalogueCutShortOrPointingOutside) {
    const std::string whole = ReadBytes(TESSALY_TEST_CATALOGUE);
    ASSERT_GT(whole.size(), 100u);
    // 0 and 3 bytes do not even hold the four-byte magic number, and 27 is one short of the
    // format's 28-byte header. The others end after the header, down to a cut of a single byte.
    for (const std::size_t size : {std::size_t{0}, std::size_t{3}, std::size_t{27}, std::size_t{40},
                                   whole.size() / 2, whole.size() - 1}) {
        MessageCatalog catalog;
        std::string reason;
        EXPECT_FALSE(catalog.Parse(whole.substr(0, size), reason)) << size;
        EXPECT_FALSE(reason.empty());
        // A refused catalogue holds nothing of what was read, so its translations are the English
        // texts.
        EXPECT_TRUE(catalog.IsEmpty());
        EXPECT_EQ("Play", catalog.Translate("Play"));
    }
    std::string pointingOutside = whole;
    // The first original's offset, in the little-endian table the build wrote.
    const std::uint32_t originals = static_cast<unsigned char>(whole[12]);
    for (int byte = 0; byte < 4; ++byte) {
        // A table entry is a length and then an offset, four bytes each, so + 4 skips the length.
        // Four bytes of 0xff make the offset 4294967295, far past the end.
        pointingOutside[originals + 4 + byte] = '\xff';
    }
    MessageCatalog catalog;
    std::string reason;
    EXPECT_FALSE(catalog.Parse(pointingOutside, reason));
    EXPECT_FALSE(catalog.Load("/nonexistent/tessaly.mo", reason));
    EXPECT_EQ("it cannot be opened: No such file or directory", reason);
    // 64 bytes are long enough for a header, so it is the content that gets this one refused.
    EXPECT_FALSE(catalog.Parse(std::string(64, 'x'), reason));
    EXPECT_EQ("not a compiled message catalogue", reason);
}

// The marks the screens use, with the catalogue chosen for the process.
TEST(TranslationTest, MarkedTextsComeFromTheCatalogueInUse) {
    MessageCatalog catalog;
    std::string reason;
    ASSERT_TRUE(catalog.Load(TESSALY_TEST_CATALOGUE, reason)) << reason;
    // The catalogue in use is shared by the whole process, so the test puts an empty one back
    // further down, and English with it.
    Vireo::Translation::Use(std::move(catalog));
    EXPECT_EQ(u"Играть", Vireo::Tr("Play"));
    EXPECT_EQ(u"закрыт", Vireo::TrIn("level tile", "locked"));
    // Unlike TranslatePlural(), TrCount() also writes the number into the blank.
    EXPECT_EQ(u"21 такт", Vireo::TrCount("%d tick", "%d ticks", 21));
    // 2410 ends in 0, which is neither 1 nor 2 to 4, so it takes form 2.
    EXPECT_EQ(u"2410 тактов", Vireo::TrCount("%d tick", "%d ticks", 2410));
    Vireo::Translation::Use(MessageCatalog());
    EXPECT_EQ(u"Play", Vireo::Tr("Play"));
    EXPECT_EQ(u"1 tick", Vireo::TrCount("%d tick", "%d ticks", 1));
    EXPECT_EQ(u"2 ticks", Vireo::TrCount("%d tick", "%d ticks", 2));
}

// Blanks filled with names and numbers, in the order a translation puts them.
struct FillCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* text;
    std::vector<std::string> values;
    const char* filled;
};

class FillTextTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillTextTest, PutsEachValueInItsBlank) {
    // The values are used from left to right unless a blank carries a number.
    EXPECT_EQ(GetParam().filled, Vireo::FillText(GetParam().text, GetParam().values));
}

// A numbered blank counts from 1, so %2$s takes "Ziel". A blank without a value is filled with
// nothing, even when its number is too large for 64 bits, while %0$s and unknown letters stay as
// they are. %% gives one percent sign. A value is not searched for blanks again: "%s" put into
// "%s, %s" stays, and "b" goes into the second blank.
INSTANTIATE_TEST_SUITE_P(
    Blanks, FillTextTest,
    testing::Values(FillCase{"InOrder",
                             "%s moved from %s to %s",
                             {"D", "Right", "Up"},
                             "D moved from Right to Up"},
                    FillCase{"Numbered", "%2$s vor %1$s", {"Start", "Ziel"}, "Ziel vor Start"},
                    FillCase{"NumberBlank", "%d ticks", {"2410"}, "2410 ticks"},
                    FillCase{"PercentSign", "(%s%%).", {"45.3"}, "(45.3%)."},
                    FillCase{"NoValueLeft", "%s and %s", {"one"}, "one and "},
                    FillCase{"NumberPastTheValues", "[%99999999999999999999$s]", {"x"}, "[]"},
                    FillCase{"NumberedZeroIsNoBlank", "%0$s", {"x"}, "%0$s"},
                    FillCase{"LoneAndUnknownPercents", "100% %x %", {"x"}, "100% %x %"},
                    FillCase{"ValueWithABlankInIt", "%s, %s", {"%s", "b"}, "%s, b"}),
    [](const testing::TestParamInfo<FillCase>& tested) { return tested.param.name; });

// The catalogues the game ships, as the build compiled them from po/.
struct ShippedCase {
    // The name of the language's folder, and also the name of the test.
    const char* language;
    int forms;
    // The language's own name, which the option screen lists.
    const char* ownName;
};

class ShippedCatalogueTest : public testing::TestWithParam<ShippedCase> {
protected:
    // Runs even when an ASSERT ends the test early, so no later test meets this catalogue.
    void TearDown() override { Vireo::Translation::Use(MessageCatalog()); }
};

TEST_P(ShippedCatalogueTest, ReadsWithAPluralRuleForEveryCount) {
    const std::string path =
        Tessaly::LanguageChoice::CataloguePath(TESSALY_LOCALE_DIR, GetParam().language);
    MessageCatalog catalog;
    std::string reason;
    ASSERT_TRUE(catalog.Load(path, reason)) << path << ": " << reason;
    PluralRule rule;
    // Parsed here once more from the header, because the number of forms is asked of the rule
    // itself.
    ASSERT_TRUE(rule.Parse(catalog.HeaderField("Plural-Forms"), reason)) << reason;
    EXPECT_EQ(GetParam().forms, rule.Forms());
    EXPECT_EQ(GetParam().ownName,
              Tessaly::LanguageChoice::OwnName(TESSALY_LOCALE_DIR, GetParam().language));
    Vireo::Translation::Use(std::move(catalog));
    // Every form the rule can pick holds the number: none was left without its blank.
    for (std::uint64_t count : {0, 1, 2, 3, 5, 11, 21, 22, 25, 101, 111, 2410}) {
        // Turned into UTF-8 so the digits can be searched for as a plain string. 2410 must appear
        // without a separator between its digits.
        const std::string ticks = Vireo::WideToUtf8(Vireo::TrCount("%d tick", "%d ticks", count));
        EXPECT_NE(std::string::npos, ticks.find(std::to_string(count))) << count << ": " << ticks;
    }
    // Tr() falls back to the English text, so finding "Play" here would mean the message has no
    // translation.
    EXPECT_NE(u"Play", Vireo::Tr("Play"));
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedCatalogueTest,
                         testing::Values(ShippedCase{"de", 2, "Deutsch"},
                                         ShippedCase{"es", 2, "Español"},
                                         ShippedCase{"fr", 2, "Français"},
                                         ShippedCase{"pt_BR", 2, "Português (Brasil)"},
                                         ShippedCase{"ru", 3, "Русский"}),
                         [](const testing::TestParamInfo<ShippedCase>& tested) {
                             return std::string(tested.param.language);
                         });

// One setting of the environment and the language it should lead to. An empty choice means none
// was made, so the environment decides.
struct ChoiceCase {
    const char* name;
    const char* chosen;
    // LANGUAGE, LC_ALL, LC_MESSAGES, LANG; null for unset.
    const char* language;
    const char* all;
    const char* messages;
    const char* lang;
    // The catalogue picked from de, fr, es, pt_BR and ru; "" for English.
    const char* picked;
};

class LanguageChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoiceTest, PicksAsGettextReadsTheEnvironment) {
    const ChoiceCase& c = GetParam();
    // Takes the place of the real environment, so the settings of the machine running the tests
    // have no influence. Any other name reads as unset.
    const auto environment = [&c](const char* name) -> const char* {
        // As a std::string, == compares the characters; between two char pointers it would compare
        // addresses.
        const std::string variable = name;
        if (variable == "LANGUAGE")
            return c.language;
        if (variable == "LC_ALL")
            return c.all;
        if (variable == "LC_MESSAGES")
            return c.messages;
        if (variable == "LANG")
            return c.lang;
        return nullptr;
    };
    const std::vector<std::string> shipped = {"de", "fr", "es", "pt_BR", "ru"};
    // Wanted() works from the choice and the environment alone; only Pick() looks at which
    // languages are shipped.
    EXPECT_EQ(c.picked, Tessaly::LanguageChoice::Pick(
                            Tessaly::LanguageChoice::Wanted(c.chosen, environment), shipped));
}

// Some cases need following. "fr_CA.UTF-8@euro" has no catalogue for its region and falls back to
// fr. In "it:fr:de" the unshipped it is passed over and fr is taken before de. "en_GB:de" stops at
// English, which needs no catalogue, so de is not reached. An it_IT in LC_ALL hides the de_DE in
// LANG, so English remains. An unshipped choice such as xx does not end the search: the
// environment is asked next.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoiceTest,
    testing::Values(
        ChoiceCase{"NothingSetIsEnglish", "", nullptr, nullptr, nullptr, nullptr, ""},
        ChoiceCase{"LangAlone", "", nullptr, nullptr, nullptr, "de_DE.UTF-8", "de"},
        ChoiceCase{"RegionKept", "", nullptr, nullptr, nullptr, "pt_BR.UTF-8", "pt_BR"},
        ChoiceCase{"RegionDropped", "", nullptr, nullptr, nullptr, "fr_CA.UTF-8@euro", "fr"},
        ChoiceCase{"LcAllOverLang", "", nullptr, "ru_RU.UTF-8", nullptr, "de_DE.UTF-8", "ru"},
        ChoiceCase{"LcMessagesOverLang", "", nullptr, nullptr, "es_ES.UTF-8", "de_DE.UTF-8", "es"},
        // Only the first of the three that is set counts, as gettext has it.
        ChoiceCase{"FirstSetLocaleOnly", "", nullptr, "it_IT.UTF-8", nullptr, "de_DE.UTF-8", ""},
        ChoiceCase{"LanguageListFirst", "", "it:fr:de", nullptr, nullptr, "de_DE.UTF-8", "fr"},
        ChoiceCase{"LanguageUnderTheCLocale", "", "de", nullptr, nullptr, "C", "de"},
        ChoiceCase{"EnglishEndsTheSearch", "", "en_GB:de", nullptr, nullptr, nullptr, ""},
        ChoiceCase{"EmptyLanguageIgnored", "", "", nullptr, nullptr, "ru_RU.UTF-8", "ru"},
        ChoiceCase{"ChosenOverTheSystem", "fr", "de", nullptr, nullptr, "de_DE.UTF-8", "fr"},
        ChoiceCase{"UnshippedChoiceFallsToTheSystem", "xx", nullptr, nullptr, nullptr,
                   "es_ES.UTF-8", "es"}),
    [](const testing::TestParamInfo<ChoiceCase>& tested) { return tested.param.name; });

// A language ships when its folder holds the compiled catalogue under its own name; a folder
// without one, a stray file or a folder named like no language does not count.
TEST(LanguageChoiceTest, ShipsTheLanguagesWithACatalogue) {
    TestSupport::TemporaryDirectory directory;
    const std::string folder = directory.Path() + "/";
    // fr gets its folder but no catalogue in the loop below, while "not a language" gets both and
    // fails on its name alone.
    for (const char* language : {"ru", "de", "pt_BR", "fr", "not a language"}) {
        std::filesystem::create_directories(folder + language + "/LC_MESSAGES");
    }
    for (const char* language : {"ru", "de", "pt_BR", "not a language"}) {
        // Each folder receives the same Russian catalogue, so the answer depends on the folder's
        // name and not on the language inside. CataloguePath() has to lead into the LC_MESSAGES
        // folders made above, or copy_file() throws.
        std::filesystem::copy_file(TESSALY_TEST_CATALOGUE,
                                   Tessaly::LanguageChoice::CataloguePath(folder, language));
    }
    TestSupport::WriteFile(folder + "es", "not a folder");
    // Sorted by name, whatever the order of creation: ru was made first and comes last.
    EXPECT_EQ((std::vector<std::string>{"de", "pt_BR", "ru"}),
              Tessaly::LanguageChoice::Shipped(folder));
    // A folder that does not exist counts as one without languages and is no error.
    EXPECT_TRUE(Tessaly::LanguageChoice::Shipped(folder + "missing/").empty());
}

TEST(LanguageChoiceTest, TellsALanguageNameFromAnythingElse) {
    for (const char* name : {"de", "pt_BR", "sr_Latn"}) {
        EXPECT_TRUE(Tessaly::LanguageChoice::IsLanguageName(name)) << name;
    }
    // The name becomes part of a path in CataloguePath(), so dots and slashes are refused. So are
    // an underscore with nothing after it, a hyphen in its place and a locale that still carries
    // its encoding.
    for (const char* name : {"", "_", "de_", "../de", "de-DE", "de DE", "de_DE.UTF-8", "1"}) {
        EXPECT_FALSE(Tessaly::LanguageChoice::IsLanguageName(name)) << name;
    }
}

}  // namespace
