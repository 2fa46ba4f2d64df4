/*
 * Checks the INI document, the settings read from it and saved to it, the window mode chosen from
 * them and the directory they live in. Most tests walk a table of cases: the code runs inside
 * LinesLoggedBy, then its results are compared and the captured log is searched for part of the
 * expected warning. Tests that use the disk load, change, save and read back, as Save writes to
 * the path that LoadFrom was given. Several compare the whole file text, so key order, blank lines
 * and written defaults are all part of what they fix.
 */
#include <SDL_video.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Tessaly/Files/Settings.h"
#include "Vireo/ConfigDirectory.h"
#include "Vireo/IniDocument.h"
#include "tests/LogCapture.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TestSupport.h"

namespace {

using Tessaly::Settings;
using TestSupport::ReadFile;
using TestSupport::TemporaryDirectory;
using TestSupport::WriteFile;

// Runs what, and returns the log lines it wrote.
template <typename What>
std::vector<std::string> LinesLoggedBy(What what) {
    // The capture lasts only for this call, so lines logged before or after it are not in the
    // result.
    TestSupport::LogCapture log;
    what();
    return log.Messages();
}

// A plain search within single lines, so a part that spans two lines is not found. An empty part
// would match every line, which is why the tables below treat an empty warning as a case of its
// own.
bool AnyLineHas(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

// Makes the captured log readable in a failure message, one entry per line.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// --- the INI document ----------------------------------------------------------------------

TEST(IniDocumentTest, WritesBackEverythingItDoesNotKnowAndChangesOnlyWhatIsSet) {
    const std::string text =
        "; written by hand\n"
        "[audio]\n"
        "music = 80\n"
        "\n"
        "[display]\n"
        "fullscreen = false   \n"
        "# a later version's key\n"
        "vsync = on\n"
        "\n"
        "[controls]\n"
        "up = Up, W\n";
    Vireo::IniDocument document = Vireo::IniDocument::Parse(text, "settings.ini");
    // The value stays the same, yet the line is written anew: its three trailing spaces disappear.
    document.Set("display", "fullscreen", "false");
    // Builds the expected text from the input by cutting out just those three spaces; the + 3
    // keeps the line feed that follows them.
    EXPECT_EQ(text.substr(0, text.find("   \n")) + text.substr(text.find("   \n") + 3),
              document.ToText())
        << "setting a key rewrites its own line and nothing else";
    // A new key goes after the last key of its section, ahead of the blank line that separates it
    // from the next. A new section goes to the end of the document after a blank line of its own.
    document.Set("display", "width", "800");
    document.Set("video", "gamma", "1");
    EXPECT_EQ(
        "; written by hand\n[audio]\nmusic = 80\n\n[display]\nfullscreen = false\n"
        "# a later version's key\nvsync = on\nwidth = 800\n\n[controls]\nup = Up, W\n\n"
        "[video]\ngamma = 1\n",
        document.ToText());
    const Vireo::IniDocument again = Vireo::IniDocument::Parse(document.ToText(), "again");
    EXPECT_EQ("Up, W", again.Get("controls", "up")->text);
    EXPECT_EQ("800", again.Get("DISPLAY", "Width")->text) << "names match without case";
    EXPECT_EQ(9, again.Get("display", "width")->line);
}

TEST(IniDocumentTest, ReadsCrlfLinesAndTheLastOfTwoEqualKeys) {
    const Vireo::IniDocument document = Vireo::IniDocument::Parse(
        "[display]\r\nwidth = 800\r\nwidth = 640\r\nheight=480\r\n", "settings.ini");
    ASSERT_TRUE(document.Get("display", "width"));
    EXPECT_EQ("640", document.Get("display", "width")->text);
    EXPECT_EQ(3, document.Get("display", "width")->line);
    EXPECT_EQ("480", document.Get("display", "height")->text);
    // A key is looked up in its own section only; the width under [display] does not answer for
    // [audio].
    EXPECT_FALSE(document.Get("audio", "width"));
}

// Whatever is read is written back so that it reads the same, and a key set changes only its
// own line: for files an editor left with odd line ends or marks.
TEST(IniDocumentTest, WhatIsReadIsWrittenBackToReadTheSame) {
    const std::string bom = "\xef\xbb\xbf";
    // The three texts hold a doubled byte order mark, lines ending in two carriage returns, and
    // one mark with three different line ends mixed.
    for (const std::string& text :
         {bom + bom + "[display]\nwidth = 800\n", std::string("[display]\r\r\nwidth = 800\r\r\n"),
          bom + "[display]\r\nwidth = 800\r\r\nheight = 600\n"}) {
        Vireo::IniDocument document = Vireo::IniDocument::Parse(text, "settings.ini");
        ASSERT_TRUE(document.Get("display", "width")) << testing::PrintToString(text);
        EXPECT_EQ("800", document.Get("display", "width")->text);
        const Vireo::IniDocument again = Vireo::IniDocument::Parse(document.ToText(), "again");
        ASSERT_TRUE(again.Get("display", "width"));
        EXPECT_EQ("800", again.Get("display", "width")->text);
        // Text that has been written once must be stable: parsing it and writing it again gives
        // the same bytes.
        EXPECT_EQ(again.ToText(), Vireo::IniDocument::Parse(again.ToText(), "thrice").ToText())
            << "a file the game wrote reads back and writes out the same";
        // Adding a key to the document must leave the oddly ended width line readable after
        // another round.
        document.Set("display", "fullscreen", "true");
        const Vireo::IniDocument changed = Vireo::IniDocument::Parse(document.ToText(), "saved");
        EXPECT_EQ("800", changed.Get("display", "width")->text);
        EXPECT_EQ("true", changed.Get("display", "fullscreen")->text);
    }
}

TEST(IniDocumentTest, KeepsAndReportsLinesItCannotRead) {
    // Declared outside the lambda so that the parsed document outlives the log capture and can be
    // changed below.
    Vireo::IniDocument document;
    const auto lines = LinesLoggedBy(
        [&] { document = Vireo::IniDocument::Parse("[display\nwidth 800\n=5\n", "settings.ini"); });
    EXPECT_TRUE(AnyLineHas(lines, "[WARNING] settings.ini line 1: ")) << Joined(lines);
    EXPECT_TRUE(AnyLineHas(lines, "[WARNING] settings.ini line 2: ")) << Joined(lines);
    EXPECT_TRUE(AnyLineHas(lines, "[WARNING] settings.ini line 3: ")) << Joined(lines);
    document.Set("display", "width", "640");
    // The unclosed "[display" opens no section, so Set adds a proper [display] at the end. The
    // three unreadable lines stay as they were, in front of it.
    EXPECT_EQ("[display\nwidth 800\n=5\n\n[display]\nwidth = 640\n", document.ToText());
}

// --- reading the settings ------------------------------------------------------------------

struct SettingsCase {
    // Names the case in the trace when a check fails.
    const char* name;
    std::string text;
    // This and the two sizes are what the settings must hold after the read.
    bool fullscreen;
    int width;
    int height;
    // A part of the warning expected; empty for none.
    const char* warning;
};

TEST(SettingsTest, GoodAndDamagedFilesGiveTheirValuesOrTheDefaults) {
    // Width and height stand or fall together: width 800 with height 10 gives 1024 x 768, and a
    // bad width drops a good height of 600. A height that is merely absent does no such harm, so
    // width 1280 alone gives 1280 x 768. The fullscreen value is judged apart: "maybe" becomes
    // false while 800 x 600 is kept. Accepted widths run from 320 to 16384 and heights from 240 to
    // 16384.
    const SettingsCase cases[] = {
        {"empty", "", false, 1024, 768, ""},
        {"good", "[display]\nfullscreen = true\nwidth = 1280\nheight = 1024\n", true, 1280, 1024,
         ""},
        {"CRLF", "[display]\r\nfullscreen = true\r\nwidth = 1280\r\nheight = 1024\r\n", true, 1280,
         1024, ""},
        {"any case", "[Display]\nFullscreen = TRUE\n", true, 1024, 768, ""},
        {"unknown sections and keys",
         "[audio]\nmusic = 80\nwidth = 9\n[display]\nvsync = on\nwidth = 800\nheight = 600\n",
         false, 800, 600, ""},
        {"keys outside the section", "width = 800\nheight = 600\n", false, 1024, 768, ""},
        {"not a number", "[display]\nwidth = wide\nheight = 600\n", false, 1024, 768,
         "settings.ini line 2: width \"wide\" is not a number; 1024 is used"},
        {"negative", "[display]\nheight = -600\n", false, 1024, 768,
         "settings.ini line 2: height \"-600\" is not a number; 768 is used"},
        {"fraction", "[display]\nwidth = 800.5\n", false, 1024, 768, "line 2: width"},
        {"huge", "[display]\nwidth = 99999999999999999999999999\n", false, 1024, 768,
         "settings.ini line 2: width 99999999999999999999999999 is out of range (320 to 16384); "
         "1024 is used"},
        {"too small", "[display]\nwidth = 800\nheight = 10\n", false, 1024, 768,
         "settings.ini line 3: height 10 is out of range (240 to 16384)"},
        {"unknown word", "[display]\nfullscreen = maybe\nwidth = 800\nheight = 600\n", false, 800,
         600, "settings.ini line 2: fullscreen \"maybe\" is neither true nor false; false is used"},
        {"truncated value", "[display]\nwidth = 800\nheight = 600\nfullscreen = tr", false, 800,
         600, "line 4: fullscreen \"tr\""},
        {"truncated section", "[display]\nfullscreen = true\n[disp", true, 1024, 768,
         "settings.ini line 3: "},
        {"empty value", "[display]\nwidth =\n", false, 1024, 768, "line 2: width \"\""},
        {"byte order mark", "\xef\xbb\xbf[display]\nfullscreen = true\nwidth = 1280\n", true, 1280,
         768, ""},
        {"byte order mark before a key", "\xef\xbb\xbfwidth = 800\n[display]\nwidth = 640\n", false,
         640, 768, ""},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh settings for each case, so the values not named in the text are the defaults and
        // not left over from the case before.
        Settings settings;
        const auto lines = LinesLoggedBy(
            [&] { settings.Read(Vireo::IniDocument::Parse(c.text, Settings::FILE_NAME)); });
        EXPECT_EQ(c.fullscreen, settings.fullscreen);
        EXPECT_EQ(c.width, settings.width);
        EXPECT_EQ(c.height, settings.height);
        if (c.warning[0] == '\0') {
            EXPECT_FALSE(AnyLineHas(lines, "[WARNING]")) << Joined(lines);
        } else {
            // Both conditions are put to the same line. Two separate searches could be satisfied
            // by two different lines.
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
                return line.rfind("[WARNING] ", 0) == 0 &&
                       line.find(c.warning) != std::string::npos;
            })) << Joined(lines);
        }
    }
}

TEST(SettingsTest, AFileThatCannotBeReadLeavesTheDefaultsAndIsReplacedOnSave) {
    TemporaryDirectory folder;
    struct FileCase {
        const char* name;
        std::string contents;
        // The start of the reason that follows "Couldn't read" and the path in the log.
        const char* error;
    };
    // The binary case gives its length of 3 because the string would otherwise end at the zero
    // byte. The large file is a single byte over the limit. The last two are broken UTF-8: a lone
    // 0xE9 byte, and a byte order mark with only two of its three bytes.
    const FileCase cases[] = {
        {"binary", std::string("[display]\nwidth = 8") + std::string("\0\x01\xff", 3),
         "It is not a text file"},
        {"too large", std::string(Vireo::IniDocument::MAX_FILE_BYTES + 1, '#'),
         "It is larger than"},
        {"not UTF-8", "[display]\nwidth = 800\n; caf\xe9 au lait\n", "It is not UTF-8 text"},
        {"a bare byte order mark", "\xef\xbb[display]\nwidth = 800\n", "It is not UTF-8 text"},
    };
    // Every case is put aside under this one name, though the .ini files differ, so from the
    // second case on there is already an older copy to replace.
    const std::string aside = folder.File("settings.bad");
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(std::string(c.name) + ".ini");
        WriteFile(path, c.contents);
        Settings settings;
        const auto lines = LinesLoggedBy([&] { settings.LoadFrom(path); });
        EXPECT_TRUE(AnyLineHas(lines, "[ERROR] Couldn't read " + path + "! " + c.error))
            << Joined(lines);
        EXPECT_TRUE(AnyLineHas(lines, "It is kept as " + aside)) << Joined(lines);
        EXPECT_EQ(c.contents, ReadFile(aside)) << "the damaged file is kept, an older one replaced";
        // The default, although some of these files hold a readable width: nothing is taken from a
        // file that is refused.
        EXPECT_EQ(1024, settings.width);
        settings.fullscreen = true;
        ASSERT_TRUE(settings.Save());
        // The damaged text has been moved away, so Save writes a new file with every setting, in
        // its own order of sections and keys.
        EXPECT_EQ(
            "[display]\nfullscreen = true\nwidth = 1024\nheight = 768\nlanguage = system\n\n"
            "[audio]\nmusic = 70\nsounds = 70\n",
            ReadFile(path));
    }
    // A folder where the file should be cannot be read either, nor written over.
    const std::string blocked = folder.File("blocked.ini");
    std::filesystem::create_directory(blocked);
    Settings settings;
    const auto lines = LinesLoggedBy([&] { settings.LoadFrom(blocked); });
    EXPECT_TRUE(AnyLineHas(lines, "[ERROR] Couldn't read " + blocked)) << Joined(lines);
    // The inner check wants Save to fail, the outer one wants it to log something when it does.
    EXPECT_FALSE(LinesLoggedBy([&] { EXPECT_FALSE(settings.Save()); }).empty());
}

TEST(SettingsTest, AFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    TemporaryDirectory folder;
    const std::string path = folder.File("settings.ini");
    const std::string damaged = "[display]\nwidth = 800\n; caf\xe9\n";
    WriteFile(path, damaged);
    // A folder in the way, with something in it, so that nothing can be renamed over it.
    std::filesystem::create_directories(folder.File("settings.bad/inside"));
    Settings settings;
    const auto lines = LinesLoggedBy([&] { settings.LoadFrom(path); });
    EXPECT_TRUE(AnyLineHas(lines, "[ERROR] Couldn't move " + path + " aside")) << Joined(lines);
    settings.fullscreen = true;
    // After the failed move the file on disk is the only copy of the damaged text, so Save refuses
    // and says so, even though a setting has changed.
    const auto saving = LinesLoggedBy([&] { EXPECT_FALSE(settings.Save()); });
    EXPECT_TRUE(AnyLineHas(saving, "[WARNING] Settings are not saved")) << Joined(saving);
    EXPECT_EQ(damaged, ReadFile(path));
}

TEST(SettingsTest, AByteOrderMarkIsReadPastAndTheFileSavedWithoutADoubledSection) {
    TemporaryDirectory folder;
    const std::string path = folder.File("settings.ini");
    // If the mark were read as part of the first line, [display] would not be recognised and
    // saving would add a second one.
    WriteFile(path, "\xef\xbb\xbf[display]\r\nwidth = 800\r\nheight = 600\r\n");
    Settings settings;
    const auto lines = LinesLoggedBy([&] { settings.LoadFrom(path); });
    EXPECT_FALSE(AnyLineHas(lines, "[WARNING]")) << Joined(lines);
    EXPECT_EQ(800, settings.width);
    settings.fullscreen = true;
    ASSERT_TRUE(settings.Save());
    // The keys already present keep their places and the missing ones follow them. The mark is
    // gone and the line ends are plain line feeds.
    EXPECT_EQ(
        "[display]\nwidth = 800\nheight = 600\nfullscreen = true\nlanguage = system\n\n"
        "[audio]\nmusic = 70\nsounds = 70\n",
        ReadFile(path));
}

TEST(SettingsTest, AMissingFileIsNoErrorAndTheFirstSaveMakesIt) {
    TemporaryDirectory folder;
    const std::string path = folder.File("settings.ini");
    Settings settings;
    const auto lines = LinesLoggedBy([&] { settings.LoadFrom(path); });
    // Only error lines are ruled out; other messages about the missing file would be accepted.
    EXPECT_FALSE(AnyLineHas(lines, "[ERROR]")) << Joined(lines);
    settings.width = 800;
    settings.height = 600;
    ASSERT_TRUE(settings.Save());
    // Read by a second object, so the values can only have come from the file.
    Settings reread;
    reread.LoadFrom(path);
    EXPECT_EQ(800, reread.width);
    EXPECT_EQ(600, reread.height);
    EXPECT_FALSE(reread.fullscreen);
    // No temporary file may be left beside the settings after a save.
    EXPECT_TRUE(
        TestSupport::TemporaryFilesIn(std::filesystem::path(path).parent_path().string()).empty());
}

TEST(SettingsTest, SavingKeepsTheOtherSectionsAndKeysAndMendsBadValues) {
    TemporaryDirectory folder;
    const std::string path = folder.File("settings.ini");
    WriteFile(path,
              "[audio]\r\nmusic = 80\r\n[display]\r\nwidth = lots\r\nheight = 600\r\n"
              "[controls]\r\nup = Up, W\r\n");
    Settings settings;
    // The unreadable width also costs the good height of 600, so both sizes are the defaults from
    // here on.
    LinesLoggedBy([&] { settings.LoadFrom(path); });
    EXPECT_EQ(1024, settings.width);
    settings.fullscreen = true;
    ASSERT_TRUE(settings.Save());
    // Both sizes are rewritten where they stood, and missing keys are added at the end of their
    // sections. The [controls] lines and the music value keep their text, while the carriage
    // returns are dropped.
    EXPECT_EQ(
        "[audio]\nmusic = 80\nsounds = 70\n[display]\nwidth = 1024\nheight = 768\n"
        "fullscreen = true\nlanguage = system\n[controls]\nup = Up, W\n",
        ReadFile(path));
}

// --- the volumes ---------------------------------------------------------------------------

TEST(SettingsTest, AudioValuesAreReadClampedOrReplacedByTheDefault) {
    struct VolumeCase {
        const char* name;
        const char* text;
        int music;
        int sounds;
        // A part of the warning expected; empty for none.
        const char* warning;
    };
    // Unlike the window sizes, a volume out of range moves to the nearest end: 150 becomes 100 and
    // -20 becomes 0, and a number with far too many digits still becomes 100. Text that is no
    // whole number gives the default of 70. Each volume is judged alone, so a bad music value
    // leaves sounds at 40. A value between the steps, such as 35, is kept.
    const VolumeCase cases[] = {
        {"no file", "", 70, 70, ""},
        {"no audio keys", "[audio]\n[display]\nwidth = 800\nheight = 600\n", 70, 70, ""},
        {"good", "[audio]\nmusic = 0\nsounds = 100\n", 0, 100, ""},
        {"off the steps", "[Audio]\nMusic = 35\n", 35, 70, ""},
        {"too loud", "[audio]\nmusic = 150\n", 100, 70,
         "settings.ini line 2: music 150 is out of range (0 to 100); 100 is used"},
        {"negative", "[audio]\nsounds = -20\n", 70, 0,
         "settings.ini line 2: sounds -20 is out of range (0 to 100); 0 is used"},
        {"huge", "[audio]\nsounds = 99999999999999999999999\n", 70, 100,
         "sounds 99999999999999999999999 is out of range (0 to 100); 100 is used"},
        {"not a number", "[audio]\nmusic = loud\nsounds = 40\n", 70, 40,
         "settings.ini line 2: music \"loud\" is not a number; 70 is used"},
        {"fraction", "[audio]\nmusic = 50.5\n", 70, 70, "line 2: music \"50.5\""},
        {"empty value", "[audio]\nsounds =\n", 70, 70, "line 2: sounds \"\""},
        {"a sign alone", "[audio]\nsounds = -\n", 70, 70, "line 2: sounds \"-\""},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        const auto lines = LinesLoggedBy(
            [&] { settings.Read(Vireo::IniDocument::Parse(c.text, Settings::FILE_NAME)); });
        EXPECT_EQ(c.music, settings.musicVolume);
        EXPECT_EQ(c.sounds, settings.soundVolume);
        if (c.warning[0] == '\0') {
            EXPECT_FALSE(AnyLineHas(lines, "[WARNING]")) << Joined(lines);
        } else {
            EXPECT_TRUE(AnyLineHas(lines, "[WARNING]")) << Joined(lines);
            EXPECT_TRUE(AnyLineHas(lines, c.warning)) << Joined(lines);
        }
    }
}

TEST(SettingsTest, VolumeStepsGoToTheNextTenWithinTheRange) {
    struct StepCase {
        int volume;
        int direction;
        int expected;
    };
    // A step goes to the next multiple of ten in its direction, not by ten: 35 goes up to 40 or
    // down to 30. From 95 it reaches 100 and from 5 it reaches 0, and at either end a further step
    // changes nothing.
    const StepCase cases[] = {
        {70, 1, 80}, {70, -1, 60}, {100, 1, 100}, {0, -1, 0}, {90, 1, 100},
        {10, -1, 0}, {35, 1, 40},  {35, -1, 30},  {5, -1, 0}, {95, 1, 100},
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(c.expected, Settings::StepVolume(c.volume, c.direction))
            << c.volume << " stepped " << c.direction;
    }
}

TEST(SettingsTest, VolumesLastAcrossASaveAndAReload) {
    TemporaryDirectory folder;
    const std::string path = folder.File("settings.ini");
    Settings settings;
    LinesLoggedBy([&] { settings.LoadFrom(path); });
    // The two ends of the range, both different from the default of 70, so a value lost on the way
    // would show.
    settings.musicVolume = 0;
    settings.soundVolume = 100;
    ASSERT_TRUE(settings.Save());
    // Searched as one piece, which also fixes the order of the two keys right under their section.
    EXPECT_NE(std::string::npos, ReadFile(path).find("[audio]\nmusic = 0\nsounds = 100\n"))
        << ReadFile(path);
    Settings reread;
    reread.LoadFrom(path);
    EXPECT_EQ(0, reread.musicVolume);
    EXPECT_EQ(100, reread.soundVolume);
}

TEST(SettingsTest, TheLanguageIsANameOrTheSystems) {
    struct LanguageCase {
        const char* text;
        const char* language;
        // A part of the warning expected; empty for none.
        const char* warning;
    };
    // The word "system" and a refused name both end as if no language had been given, but only the
    // refused one warns. A name is judged by its form alone: "xx" is accepted, while the path is
    // not.
    const LanguageCase cases[] = {
        {"", "", ""},
        {"[display]\nlanguage = de\n", "de", ""},
        {"[display]\nlanguage = pt_BR\n", "pt_BR", ""},
        {"[display]\nlanguage = system\n", "", ""},
        // Kept: whether the game has it is for the start-up to say.
        {"[display]\nlanguage = xx\n", "xx", ""},
        {"[display]\nlanguage = ../../etc\n", "",
         "settings.ini line 2: language \"../../etc\" names no language; the system's is used"},
        {"[display]\nlanguage =\n", "", "line 2: language \"\" names no language"},
    };
    for (const LanguageCase& c : cases) {
        // These cases have no name, so the text itself identifies them.
        SCOPED_TRACE(c.text);
        Settings settings;
        const auto lines = LinesLoggedBy(
            [&] { settings.Read(Vireo::IniDocument::Parse(c.text, Settings::FILE_NAME)); });
        EXPECT_EQ(c.language, settings.language);
        if (c.warning[0] == '\0') {
            EXPECT_FALSE(AnyLineHas(lines, "[WARNING]")) << Joined(lines);
        } else {
            EXPECT_TRUE(AnyLineHas(lines, c.warning)) << Joined(lines);
        }
    }
}

TEST(SettingsTest, TheLanguageLastsAcrossASaveAndAReload) {
    TemporaryDirectory folder;
    const std::string path = folder.File("settings.ini");
    Settings settings;
    LinesLoggedBy([&] { settings.LoadFrom(path); });
    ASSERT_TRUE(settings.Save());
    // With no language chosen, the file holds the word "system" and not an empty value, which
    // would draw a warning on the next read.
    EXPECT_NE(std::string::npos, ReadFile(path).find("language = system\n")) << ReadFile(path);
    settings.language = "fr";
    // A second save from the same object must replace the language written by the first.
    ASSERT_TRUE(settings.Save());
    EXPECT_NE(std::string::npos, ReadFile(path).find("language = fr\n")) << ReadFile(path);
    Settings reread;
    reread.LoadFrom(path);
    EXPECT_EQ("fr", reread.language);
}

// --- the window the settings open ----------------------------------------------------------

TEST(SettingsTest, TheWindowOpensAsSavedOnlyWhenTheMonitorOffersTheSizeAndTheScreensFit) {
    struct ModeCase {
        const char* name;
        Settings saved;
        // The width and height of each mode that the made-up monitor reports.
        std::vector<std::pair<int, int>> monitor;
        Vireo::WindowMode expected;
        // The start of the warning line; nullptr for none.
        const char* warning;
    };
    // Sets the three values a case is about and leaves the rest at their defaults.
    const auto make = [](bool fullscreen, int width, int height) {
        Settings settings;
        settings.fullscreen = fullscreen;
        settings.width = width;
        settings.height = height;
        return settings;
    };
    const char* const notOffered = "[WARNING] The monitor offers no ";
    const char* const tooSmall = "[WARNING] The saved 800 x 600 window is too small";
    // A saved size must be among the monitor's modes, except 1024 x 768, which needs no offer. It
    // must also fit the screens: 1024 x 720 passes, but 1920 x 600 is too short. A refused size
    // gives 1024 x 768 in a window, even when fullscreen was saved. The last case is the exception
    // for small monitors: 800 x 600 stays, fullscreen included, because nothing larger is offered.
    const ModeCase cases[] = {
        {"offered",
         make(true, 1280, 1024),
         {{1920, 1080}, {1280, 1024}},
         {1280, 1024, true},
         nullptr},
        {"not offered", make(true, 1600, 900), {{1280, 1024}}, {1024, 768, false}, notOffered},
        {"no modes read", make(false, 1280, 1024), {}, {1024, 768, false}, notOffered},
        {"the default always serves",
         make(true, 1024, 768),
         {{1280, 1024}},
         {1024, 768, true},
         nullptr},
        {"smaller than the screens fit, on a larger monitor",
         make(true, 800, 600),
         {{1920, 1080}, {800, 600}},
         {1024, 768, false},
         tooSmall},
        {"as small as the screens fit",
         make(false, 1024, 720),
         {{1920, 1080}, {1024, 720}},
         {1024, 720, false},
         nullptr},
        {"too short, however wide",
         make(false, 1920, 600),
         {{1920, 1080}, {1920, 600}},
         {1024, 768, false},
         "[WARNING] The saved 1920 x 600 window is too small"},
        {"small, on a monitor with nothing larger",
         make(true, 800, 600),
         {{800, 600}, {640, 480}},
         {800, 600, true},
         nullptr},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode queries are replaceable functions, so the test needs no real monitor. Both
        // lambdas refer to the current case and are used only within this pass of the loop.
        Vireo::DisplayModes modes;
        modes.modeCount = [&](int) { return static_cast<int>(c.monitor.size()); };
        modes.mode = [&](int, int index, SDL_DisplayMode* mode) {
            mode->w = c.monitor[static_cast<std::size_t>(index)].first;
            mode->h = c.monitor[static_cast<std::size_t>(index)].second;
            // Zero is what SDL's own mode query returns on success.
            return 0;
        };
        Vireo::WindowMode chosen;
        const auto lines = LinesLoggedBy([&] { chosen = c.saved.ChooseWindowMode(modes); });
        EXPECT_EQ(c.expected.width, chosen.width);
        EXPECT_EQ(c.expected.height, chosen.height);
        EXPECT_EQ(c.expected.fullscreen, chosen.fullscreen);
        if (c.warning == nullptr) {
            EXPECT_FALSE(AnyLineHas(lines, "[WARNING]")) << Joined(lines);
        } else {
            EXPECT_TRUE(AnyLineHas(lines, c.warning)) << Joined(lines);
        }
    }
}

// --- where the settings live ---------------------------------------------------------------

TEST(ConfigDirectoryTest, FollowsXdgConfigHomeAndFallsBackToDotConfig) {
    TemporaryDirectory home;
    TestSupport::ScopedEnvironment environment;
    // Keeps the test out of the user's real configuration, as every expected path lies under this
    // temporary home.
    environment.Set("HOME", home.Path());
    struct Case {
        const char* xdg;
        std::string expected;
    };
    // "SET" is a marker for an absolute path, which is only known once home exists; nullptr means
    // that the variable is not set at all. An empty or relative value counts as unset, so those
    // cases expect the .config path too.
    const Case cases[] = {
        {"SET", home.Path() + "/xdg/Kestrow/Tessaly/"},
        {nullptr, home.Path() + "/.config/Kestrow/Tessaly/"},
        {"", home.Path() + "/.config/Kestrow/Tessaly/"},
        {"relative/path", home.Path() + "/.config/Kestrow/Tessaly/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "unset");
        if (c.xdg == nullptr) {
            environment.Unset("XDG_CONFIG_HOME");
        } else if (std::string(c.xdg) == "SET") {
            environment.Set("XDG_CONFIG_HOME", home.Path() + "/xdg");
        } else {
            environment.Set("XDG_CONFIG_HOME", c.xdg);
        }
        // A missing result becomes an empty string, which matches no case and so fails the check
        // instead of being read as a path.
        EXPECT_EQ(c.expected, Vireo::GetConfigDirectory("Kestrow", "Tessaly").value_or(""));
        // The last three cases share one directory, so only the first of them finds it missing.
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << "made when missing";
    }
}

}  // namespace
