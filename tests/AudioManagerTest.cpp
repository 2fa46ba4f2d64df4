/*
 * Tests the audio manager against a real mixer whose output goes to a file, so that sound and
 * silence can be read back as samples. A typical playing test waits for the file to grow, notes
 * its length, starts something, waits again and takes the loudest sample written since. Capture
 * gathers the log lines of one action, which is how loading, failures and teardown are checked.
 * Waiting before measuring matters, since a file with nothing new in it looks just like silence.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "Vireo/AudioManager.h"
#include "tests/LogCapture.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TestSupport.h"

namespace {

using testing::StartsWith;

using TestSupport::FixturePath;

// One buffer of the mixer as opened below: 4096 frames of two 16-bit samples.
constexpr std::streamoff BUFFER_BYTES = 4096 * 2 * 2;
// Before the music starts: a few buffers of the silence the mixer plays meanwhile.
constexpr std::streamoff SILENCE_BYTES = 3 * BUFFER_BYTES;
// After it starts: about two thirds of a second, several buffers past the one being mixed when
// it is called.
constexpr std::streamoff PLAYED_BYTES = 7 * BUFFER_BYTES;

// The mixer on SDL's disk audio driver, which writes every mixed sample to a file: a test can
// then tell whether music really played.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        samplesPath = directory.File("mixed.raw");
        // Both variables must be set before SDL starts audio and opens the device, or the samples
        // would go to another driver or another file.
        environment.Set("SDL_AUDIODRIVER", "disk");
        environment.Set("SDL_DISKAUDIOFILE", samplesPath);
        ASSERT_EQ(0, SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
        ASSERT_EQ(MIX_INIT_OGG, Mix_Init(MIX_INIT_OGG)) << Mix_GetError();
        ASSERT_EQ(0, Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096)) << Mix_GetError();
        // This is the mixer's own scale of 0 to 128, not the percentage that SetMusicVolume takes.
        Mix_VolumeMusic(100);
    }
    void TearDown() override {
        // The manager goes first, while the mixer that its music and effects belong to is still
        // open.
        audio.reset();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    std::vector<std::string> Capture(const std::function<void()>& action) {
        // The capture lives only as long as this call, so lines logged before or after the action
        // are not in the result.
        TestSupport::LogCapture log;
        action();
        return log.Messages();
    }

    // The loudest sample written from byte offset from on.
    int PeakSince(std::streamoff from) {
        // The driver may still be writing; reading stops at the last whole sample there is. A file
        // that cannot be opened, or has nothing past the offset, gives 0 like silence does, so
        // callers first wait for bytes to arrive.
        std::ifstream in(samplesPath, std::ios::binary);
        in.seekg(from);
        int peak = 0;
        std::int16_t sample = 0;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        return peak;
    }
    std::streamoff WrittenSoFar() {
        // Opened at its end, the stream's position is the file's length. A file that cannot be
        // opened counts as 0 bytes.
        std::ifstream in(samplesPath, std::ios::binary | std::ios::ate);
        return in ? static_cast<std::streamoff>(in.tellg()) : 0;
    }
    // Waits until the driver has written the given number of bytes beyond from, or gives up
    // after a deadline far beyond what the mixer needs even on a loaded machine. The driver
    // writes at the pace of playing, so a fixed sleep would read too little when it runs late.
    ::testing::AssertionResult WaitForBytesSince(std::streamoff from, std::streamoff count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::streamoff written = WrittenSoFar();
        while (written < from + count) {
            if (std::chrono::steady_clock::now() > deadline) {
                // The failure is returned rather than raised, so the caller's ASSERT_TRUE stops
                // the test at its own line and prints this text.
                return ::testing::AssertionFailure()
                       << "the driver wrote " << written - from << " of " << count << " bytes";
            }
            // A buffer lasts about 93 ms (4096 / 44100), so this notices a new one soon without
            // keeping the processor busy.
            SDL_Delay(10);
            written = WrittenSoFar();
        }
        return ::testing::AssertionSuccess();
    }

    TestSupport::ScopedEnvironment environment;
    TestSupport::TemporaryDirectory directory;
    std::string samplesPath;
    // Built with the fixture, before SetUp starts SDL, so the constructor cannot count on an open
    // mixer.
    std::unique_ptr<Vireo::AudioManager> audio = std::make_unique<Vireo::AudioManager>();
};

TEST_F(AudioManagerTest, RegisteredMusicProducesSound) {
    const auto lines =
        Capture([&] { audio->AddMusic(FixturePath("audio/tone.ogg"), "TITLE_MUSIC"); });
    EXPECT_EQ(std::vector<std::string>{"Music loaded! Key: TITLE_MUSIC"}, lines);
    ASSERT_TRUE(WaitForBytesSince(0, SILENCE_BYTES));
    const std::streamoff before = WrittenSoFar();
    // Silence up to here shows that a peak found later comes from the music and not from the mixer
    // itself.
    EXPECT_EQ(0, PeakSince(0));
    audio->PlayMusic("TITLE_MUSIC");
    ASSERT_TRUE(WaitForBytesSince(before, PLAYED_BYTES));
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_GT(PeakSince(before), 3000);
}

TEST_F(AudioManagerTest, UnknownKeyIsLoggedAndTheCurrentMusicPlaysOn) {
    Capture([&] { audio->AddMusic(FixturePath("audio/tone.ogg"), "GAME_MUSIC"); });
    audio->PlayMusic("GAME_MUSIC");
    // The key was never added. The call must log one line and leave GAME_MUSIC playing.
    const auto lines = Capture([&] { audio->PlayMusic("TITLE_MUSIC"); });
    ASSERT_EQ(1u, lines.size());
    // Matching only the start leaves the line number open, which moves whenever that source file
    // is edited.
    EXPECT_THAT(lines[0],
                StartsWith("[ERROR] Music couldn't be played because it doesn't exist! Key: "
                           "TITLE_MUSIC AudioManager::PlayMusic() Vireo/AudioManager.cpp line "));
    // What was mixed before the failed call is left out.
    ASSERT_TRUE(WaitForBytesSince(WrittenSoFar(), BUFFER_BYTES));
    const std::streamoff before = WrittenSoFar();
    ASSERT_TRUE(WaitForBytesSince(before, PLAYED_BYTES));
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_GT(PeakSince(before), 3000);
}

TEST_F(AudioManagerTest, DuplicateKeyKeepsTheFirstAndAFailedKeyStaysFree) {
    const auto failed = Capture([&] { audio->AddMusic(directory.File("none.ogg"), "GAME_MUSIC"); });
    ASSERT_EQ(1u, failed.size());
    EXPECT_THAT(failed[0], StartsWith("[ERROR] Music couldn't be loaded! Key: GAME_MUSIC Error: "));
    // The failed load must leave no entry behind, or the retry below would be turned away as a
    // duplicate.
    EXPECT_FALSE(audio->HasMusic("GAME_MUSIC"));

    const auto retried =
        Capture([&] { audio->AddMusic(FixturePath("audio/tone.ogg"), "GAME_MUSIC"); });
    EXPECT_EQ(std::vector<std::string>{"Music loaded! Key: GAME_MUSIC"}, retried);
    // Keeping the pointer lets the check below tell the first music from a second one loaded from
    // the same file.
    Mix_Music* first = audio->musics["GAME_MUSIC"];
    const auto duplicate =
        Capture([&] { audio->AddMusic(FixturePath("audio/tone.ogg"), "GAME_MUSIC"); });
    EXPECT_EQ(
        std::vector<std::string>{"[DEBUG] There is already a music with that key! Key: GAME_MUSIC"},
        duplicate);
    EXPECT_EQ(first, audio->musics["GAME_MUSIC"]);
    // Keys are case-sensitive.
    EXPECT_FALSE(audio->HasMusic("game_music"));
}

TEST_F(AudioManagerTest, TeardownNamesEachMusicOnce) {
    Capture([&] {
        audio->AddMusic(FixturePath("audio/tone.ogg"), "TITLE_MUSIC");
        audio->AddMusic(FixturePath("audio/tone.ogg"), "GAME_MUSIC");
    });
    // One track is playing while everything is destroyed, so teardown has to stop it as well as
    // free it.
    audio->PlayMusic("TITLE_MUSIC");
    const std::vector<std::string> lines = Capture([&] { audio->DestroyAll(); });
    EXPECT_FALSE(Mix_PlayingMusic());
    // The order in which the two are destroyed is left open; each must be named exactly once.
    EXPECT_THAT(lines, testing::UnorderedElementsAre("Destroyed music: TITLE_MUSIC",
                                                     "Destroyed music: GAME_MUSIC"));
    EXPECT_TRUE(audio->musics.empty());
}

// --- sound effects ---------------------------------------------------------------------------

TEST_F(AudioManagerTest, AnEffectSoundsOverTheMusicOnItsOwnChannel) {
    Capture([&] {
        audio->AddMusic(FixturePath("audio/tone.ogg"), "GAME_MUSIC");
        audio->AddSoundEffect(FixturePath("audio/tone.ogg"), "LIGHT");
    });
    ASSERT_TRUE(audio->HasSoundEffect("LIGHT"));
    audio->PlayMusic("GAME_MUSIC");
    audio->PlaySoundEffect("LIGHT");
    // With -1 Mix_Playing counts the busy effect channels; music is not among them, so the one
    // found is the effect's.
    EXPECT_EQ(1, Mix_Playing(-1)) << "one channel besides the music's";
    EXPECT_TRUE(Mix_PlayingMusic()) << "the effect does not replace the music";
    EXPECT_EQ(1, audio->effectRequests["LIGHT"]);
}

TEST_F(AudioManagerTest, ABrokenEffectIsLoggedOnceAtLoadAndIsSilentAfterwards) {
    const std::string broken = directory.File("broken.ogg");
    TestSupport::WriteFile(broken, "OggS but nothing after it");
    // One file does not exist; the other exists and begins like an Ogg file but holds no sound.
    // Both must end the same way, and neither may leave the key taken for the next round.
    for (const std::string& path : {directory.File("none.ogg"), broken}) {
        SCOPED_TRACE(path);
        const auto loaded = Capture([&] { audio->AddSoundEffect(path, "STEP"); });
        ASSERT_EQ(1u, loaded.size());
        EXPECT_THAT(loaded[0],
                    StartsWith("[ERROR] Sound effect couldn't be loaded! Key: STEP Error: "));
        EXPECT_FALSE(audio->HasSoundEffect("STEP"));
        // The failure was reported at load. A request on each of 100 ticks must not fill the log
        // with repeats.
        const auto played = Capture([&] {
            for (int tick = 0; tick < 100; ++tick) {
                audio->PlaySoundEffect("STEP");
            }
        });
        // The message is evaluated only when the check fails, and then there is at least one line
        // to index.
        EXPECT_TRUE(played.empty()) << played[0];
        EXPECT_EQ(0, Mix_Playing(-1));
    }
    // A key nobody registered (a tool's engine has none) is as quiet.
    EXPECT_TRUE(Capture([&] { audio->PlaySoundEffect("NEVER_ADDED"); }).empty());
    // A request is counted even when the key has no sound, so the count tells what was asked for,
    // not what was heard.
    EXPECT_EQ(1, audio->effectRequests["NEVER_ADDED"]);
}

TEST_F(AudioManagerTest, VolumesAreClampedPercentagesOfTheMixersScale) {
    Capture([&] { audio->AddSoundEffect(FixturePath("audio/tone.ogg"), "LIGHT"); });
    struct VolumeCase {
        int asked;
        int kept;
        int mixer;
    };
    // The percentage is clamped first and then scaled with integer division: 70 * 128 / 100 is
    // 89.6, kept as 89, while 150 becomes 100 and so 128.
    for (const VolumeCase& c :
         {VolumeCase{100, 100, 128}, VolumeCase{70, 70, 89}, VolumeCase{0, 0, 0},
          VolumeCase{150, 100, 128}, VolumeCase{-10, 0, 0}}) {
        SCOPED_TRACE(c.asked);
        audio->SetMusicVolume(c.asked);
        audio->SetSoundVolume(c.asked);
        EXPECT_EQ(c.kept, audio->MusicVolume());
        EXPECT_EQ(c.kept, audio->SoundVolume());
        // Passing -1 reads a volume without changing it, here and for the chunk below.
        EXPECT_EQ(c.mixer, Mix_VolumeMusic(-1));
        EXPECT_EQ(c.mixer, Mix_VolumeChunk(audio->soundEffects["LIGHT"], -1));
    }
    // An effect loaded after the change takes the volume too.
    audio->SetSoundVolume(30);
    Capture([&] { audio->AddSoundEffect(FixturePath("audio/tone.ogg"), "PORTAL"); });
    // That is 38, since 38.4 is cut down.
    EXPECT_EQ(30 * 128 / 100, Mix_VolumeChunk(audio->soundEffects["PORTAL"], -1));
}

// Music and an effect started together: whatever group is at 0 adds nothing, so with both at
// 0 the driver writes nothing but zeros.
TEST_F(AudioManagerTest, VolumeZeroWritesNoSamplesFromThatGroup) {
    Capture([&] {
        audio->AddMusic(FixturePath("audio/tone.ogg"), "GAME_MUSIC");
        audio->AddSoundEffect(FixturePath("audio/tone.ogg"), "LIGHT");
    });
    struct GroupCase {
        int music;
        int sounds;
        bool audible;
    };
    for (const GroupCase& c :
         {GroupCase{0, 0, false}, GroupCase{0, 100, true}, GroupCase{100, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.music) + " " + std::to_string(c.sounds));
        audio->SetMusicVolume(c.music);
        audio->SetSoundVolume(c.sounds);
        // Lets a buffer go by, so that the end of the previous round's sound is written before the
        // offset is taken. Otherwise it could be heard in a round meant to be silent.
        ASSERT_TRUE(WaitForBytesSince(WrittenSoFar(), BUFFER_BYTES));
        const std::streamoff before = WrittenSoFar();
        audio->PlayMusic("GAME_MUSIC");
        audio->PlaySoundEffect("LIGHT");
        ASSERT_TRUE(WaitForBytesSince(before, PLAYED_BYTES));
        if (c.audible) {
            EXPECT_GT(PeakSince(before), 1000);
        } else {
            EXPECT_EQ(0, PeakSince(before));
        }
        // Music and effects are halted separately; -1 stops all the effect channels. The next
        // round then starts from silence.
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
    }
}

TEST_F(AudioManagerTest, TeardownStopsAndNamesEachEffect) {
    Capture([&] { audio->AddSoundEffect(FixturePath("audio/tone.ogg"), "LIGHT"); });
    // Started so that teardown may meet an effect still sounding; no channel may be left busy
    // afterwards.
    audio->PlaySoundEffect("LIGHT");
    const std::vector<std::string> lines = Capture([&] { audio->DestroyAll(); });
    EXPECT_EQ(0, Mix_Playing(-1));
    // Other lines are allowed beside this one, unlike in the music test above.
    EXPECT_THAT(lines, testing::Contains("Destroyed soundEffect: LIGHT"));
    EXPECT_TRUE(audio->soundEffects.empty());
}

}  // namespace
