// Files from outside the game that are not what they say: a FIFO that would never be written,
// a link to an endless device, a folder, a file far too large, a catalogue whose entries share
// their bytes. Each reader refuses them at once, names the reason, and reads no further.
#include <gtest/gtest.h>
#include <sys/stat.h>  // Required for: mkfifo()
#include <unistd.h>    // Required for: symlink()

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "Tessaly/Files/Progress.h"
#include "Tessaly/Runs/RunFile.h"
#include "Vireo/FileContents.h"
#include "Vireo/IniDocument.h"
#include "Vireo/MessageCatalog.h"
#include "tests/TestSupport.h"

namespace {

using Vireo::FileContents;

enum class Kind { FIFO, ENDLESS_DEVICE, FOLDER, TOO_LARGE };

struct HostileCase {
    const char* name;
    Kind kind;
    const char* reason;
};

const HostileCase HOSTILE[] = {
    {"AFifo", Kind::FIFO, "is not a regular file"},
    {"ALinkToDevZero", Kind::ENDLESS_DEVICE, "is not a regular file"},
    {"AFolder", Kind::FOLDER, "is not a regular file"},
    {"TooLarge", Kind::TOO_LARGE, "is larger than 1024 bytes"},
};

// Puts the hostile thing at path; a too large file is 1024 bytes and one more.
void Make(Kind kind, const std::string& path) {
    switch (kind) {
        case Kind::FIFO:
            ASSERT_EQ(0, mkfifo(path.c_str(), 0600));
            break;
        case Kind::ENDLESS_DEVICE:
            ASSERT_EQ(0, symlink("/dev/zero", path.c_str()));
            break;
        case Kind::FOLDER:
            std::filesystem::create_directory(path);
            break;
        case Kind::TOO_LARGE:
            TestSupport::WriteFile(path, std::string(1025, 'x'));
            break;
    }
}

class HostileFileTest : public testing::TestWithParam<HostileCase> {
protected:
    TestSupport::TemporaryDirectory directory;
};

TEST_P(HostileFileTest, IsRefusedAtOnceWithItsReason) {
    const std::string path = directory.File("file");
    Make(GetParam().kind, path);
    std::string text = "untouched";
    std::string reason;
    const FileContents::Result read = FileContents::Read(path, 1024, text, reason);
    EXPECT_NE(FileContents::Result::READ, read);
    EXPECT_NE(FileContents::Result::MISSING, read);
    EXPECT_EQ(GetParam().reason, reason);
    EXPECT_EQ("untouched", text);
}

// Each reader of the game's own files, on the same things: none waits, none reads on.
TEST_P(HostileFileTest, EveryReaderOfOutsideFilesRefusesIt) {
    if (GetParam().kind == Kind::TOO_LARGE) {
        GTEST_SKIP() << "each reader's own limit is far above a test file";
    }
    const std::string reason = std::string("it ") + GetParam().reason;

    const std::string run = directory.File("world1.run");
    Make(GetParam().kind, run);
    Tessaly::RunRecord record;
    std::string said;
    EXPECT_FALSE(Tessaly::RunFile::Read(run, record, said));
    EXPECT_EQ(reason, said);
    std::string hash;
    EXPECT_FALSE(Tessaly::RunFile::HashFile(run, hash, said));
    EXPECT_EQ(reason, said);

    const std::string settings = directory.File("settings.ini");
    Make(GetParam().kind, settings);
    Vireo::IniDocument document;
    EXPECT_EQ(Vireo::IniDocument::LoadResult::NOT_A_FILE, document.Load(settings, said));
    EXPECT_EQ("It " + std::string(GetParam().reason), said);

    const std::string catalogue = directory.File("tessaly.mo");
    Make(GetParam().kind, catalogue);
    Vireo::MessageCatalog messages;
    EXPECT_FALSE(messages.Load(catalogue, said));
    EXPECT_EQ(reason, said);

    // A progress file that is not one is set aside, and the game starts as for a new player.
    Make(GetParam().kind, directory.File(Tessaly::Progress::FILE_NAME));
    Tessaly::Progress progress;
    progress.Load(directory.Path() + "/");
    EXPECT_FALSE(progress.IsFinished(1));
    EXPECT_TRUE(std::filesystem::exists(
        std::filesystem::symlink_status(directory.File(Tessaly::Progress::DAMAGED_FILE_NAME))));
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFileTest, testing::ValuesIn(HOSTILE),
                         [](const testing::TestParamInfo<HostileCase>& tested) {
                             return tested.param.name;
                         });

TEST(FileContentsTest, AFileWithinItsLimitIsReadWholeAndAMissingOneSaysSo) {
    TestSupport::TemporaryDirectory directory;
    const std::string path = directory.File("file");
    TestSupport::WriteFile(path, std::string(1024, 'y'));
    std::string text;
    std::string reason;
    EXPECT_EQ(FileContents::Result::READ, FileContents::Read(path, 1024, text, reason));
    EXPECT_EQ(std::string(1024, 'y'), text);
    EXPECT_EQ(FileContents::Result::MISSING,
              FileContents::Read(directory.File("none"), 1024, text, reason));
}

// A little-endian catalogue header and tables: count entries, every original and every
// translation the same text of length bytes, so the file is small and its texts are not.
std::string SharedTextCatalogue(std::uint32_t count, std::uint32_t length) {
    std::string bytes;
    const auto word = [&bytes](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<char>(value >> shift & 0xffu));
        }
    };
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * count;
    const std::uint32_t text = translations + 8 * count;
    word(0x950412deu);
    word(0);
    word(count);
    word(originals);
    word(translations);
    word(0);
    word(0);
    for (int table = 0; table < 2; ++table) {
        for (std::uint32_t index = 0; index < count; ++index) {
            word(length);
            word(text);
        }
    }
    bytes.append(length, 'a');
    bytes.push_back('\0');
    return bytes;
}

TEST(MessageCatalogTest, ACatalogueWhoseEntriesShareTheirTextIsRefusedBeforeItIsCopied) {
    Vireo::MessageCatalog catalog;
    std::string reason;
    // 200,000 entries of a 64 KB text: 25 GB of texts from a 3 MB file.
    EXPECT_FALSE(catalog.Parse(SharedTextCatalogue(200000, 65536), reason));
    EXPECT_EQ("its texts add up to more than 4194304 bytes", reason);
    EXPECT_EQ("hello", catalog.Translate("hello"));
    // The same sharing within the limit reads: one text, named twice.
    EXPECT_TRUE(catalog.Parse(SharedTextCatalogue(2, 100), reason)) << reason;
}

// Blank lines after "end" are read past at once, however many; a word after them is named
// by its line.
TEST(RunFileTest, BlankLinesAfterTheEndAreAllowedAndAWordAfterThemIsNot) {
    const std::string run = std::string(Tessaly::RunFile::FORMAT_LINE) + "\nlevel 1\nmap " +
                            std::string(64, 'a') + "\nview 1024 768\nRight 3\nend\n";
    Tessaly::RunRecord record;
    std::string reason;
    EXPECT_TRUE(Tessaly::RunFile::Parse(run + std::string(1 << 20, '\n'), record, reason))
        << reason;
    EXPECT_EQ(3, record.Ticks());
    EXPECT_FALSE(Tessaly::RunFile::Parse(run + "\n\n \nRight 1\n", record, reason));
    EXPECT_EQ("line 10: a line after the end", reason);
}

}  // namespace
