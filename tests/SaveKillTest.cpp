#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <random>
#include <thread>

#include "Tessaly/World/World.h"
#include "Vireo/TextConversion.h"
#include "tests/LogCapture.h"
#include "tests/TestSupport.h"

namespace {

using TestSupport::ListDirectory;
using TestSupport::ReadFile;

// At least this many kills, and more until each outcome below has been seen often enough.
constexpr int KILLS = 100;
constexpr int EACH_OUTCOME = 5;
// A machine on which this many kills never land on both sides of a rename cannot run the test.
constexpr int MOST_KILLS = 400;
// Kills are looked at in rounds of this many; see below.
constexpr int ROUND = 20;
// How far the kills may spread, in times their first spread.
constexpr long MOST_SPREAD = 16;
constexpr int MAP_SIDE = 2000;

// Saves a and b over path in turn until it is killed. Runs in a child process.
[[noreturn]] void SaveForever(const Tessaly::World& a, const Tessaly::World& b,
                              const std::string& path) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    for (;;) {
        a.Save(Vireo::Utf8ToWide(path));
        b.Save(Vireo::Utf8ToWide(path));
    }
}

// A large map saved over and over by a child process that is killed at random moments: after
// every kill the map file holds one of the two maps in full, and the next successful save
// leaves no temporary file behind. Both ways a kill can fall must have happened: in the middle
// of writing the newer map, which must leave the older one whole, and after its rename.
TEST(SaveKillTest, AHundredKillsLoseNoMapAndLeaveNoTemporaryFile) {
    TestSupport::TemporaryDirectory directory;
    const std::string path = directory.File("big.sav");
    Tessaly::World a;
    Tessaly::World b;
    a.Resize(MAP_SIDE, MAP_SIDE);
    b.Resize(MAP_SIDE, MAP_SIDE);
    b.SetLightWorth(99.0f);
    // The two texts the file may hold, and the time a save takes, to spread the kills over it.
    ASSERT_TRUE(b.Save(Vireo::Utf8ToWide(path)));
    const std::string textB = ReadFile(path);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(a.Save(Vireo::Utf8ToWide(path)));
    const auto saveTime = std::chrono::steady_clock::now() - start;
    const std::string textA = ReadFile(path);
    ASSERT_NE(textA, textB);
    // Both load without an error line, so any file identical to one of them does too.
    for (const std::string* text : {&textA, &textB}) {
        TestSupport::WriteFile(directory.File("check.sav"), *text);
        Tessaly::World loaded;
        TestSupport::LogCapture log;
        EXPECT_TRUE(loaded.Load(Vireo::Utf8ToWide(directory.File("check.sav"))));
        EXPECT_EQ(0, log.CountStarting("[ERROR]")) << log;
    }
    std::remove(directory.File("check.sav").c_str());

    bool fileHoldsA = true;
    std::mt19937 random(20261215);
    // Kills land in the first save of a child, at its rename, and in the second. A loaded
    // machine may run the child slower than the save timed above: after a round in which one
    // outcome never came, the kills spread over twice as long, across more saves.
    const auto longest = std::chrono::duration_cast<std::chrono::microseconds>(saveTime * 2);
    RecordProperty("saveMicroseconds", std::to_string(longest.count() / 2));
    const long firstSpread = std::max<long>(1000, longest.count());
    long spread = firstSpread;
    // A kill that left the older map behind while the newer one was being written, and one that
    // came after the newer map was renamed into place.
    int keptDuringAWrite = 0;
    int replaced = 0;
    int keptBeforeRound = 0;
    int replacedBeforeRound = 0;
    int kills = 0;
    for (; kills < KILLS || keptDuringAWrite < EACH_OUTCOME || replaced < EACH_OUTCOME; ++kills) {
        ASSERT_LT(kills, MOST_KILLS)
            << "after " << kills << " kills, " << keptDuringAWrite << " interrupted a write and "
            << replaced << " came after a rename";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child writes the other map first, so that a kill in its first save is one that
        // could lose the map on disk.
        if (child == 0) {
            SaveForever(fileHoldsA ? b : a, fileHoldsA ? a : b, path);
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<long>(0, spread)(random)));
        ASSERT_EQ(0, ::kill(child, SIGKILL));
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        const std::string text = ReadFile(path);
        ASSERT_TRUE(text == textA || text == textB)
            << "after kill " << kills << " the map holds " << text.size() << " bytes of neither";
        const bool nowA = text == textA;
        const std::size_t files = ListDirectory(directory.Path()).size();
        ASSERT_LE(files, 2u) << "one temporary file at most";
        if (nowA != fileHoldsA) {
            ++replaced;
        } else if (files == 2) {
            ++keptDuringAWrite;
        }
        fileHoldsA = nowA;
        if ((kills + 1) % ROUND == 0) {
            if (keptDuringAWrite == keptBeforeRound || replaced == replacedBeforeRound) {
                spread = std::min(spread * 2, firstSpread * MOST_SPREAD);
            }
            keptBeforeRound = keptDuringAWrite;
            replacedBeforeRound = replaced;
        }
    }
    RecordProperty("kills", kills);
    ASSERT_TRUE(b.Save(Vireo::Utf8ToWide(path)));
    EXPECT_EQ(std::vector<std::string>{"big.sav"}, ListDirectory(directory.Path()));
    // How the kills fell.
    RecordProperty("killsDuringAWrite", keptDuringAWrite);
    RecordProperty("killsAfterARename", replaced);
}

}  // namespace
