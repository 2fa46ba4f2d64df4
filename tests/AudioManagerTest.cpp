#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "Vireo/AudioManager.h"
#include "tests/TestSupport.h"

namespace {

using TestSupport::FixturePath;
using TestSupport::LogMessages;

// The mixer on SDL's disk audio driver, which writes every mixed sample to a file: a test can
// then tell whether music really played.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        samplesPath = directory.File("mixed.raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", samplesPath.c_str(), 1);
        ASSERT_EQ(0, SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
        ASSERT_EQ(MIX_INIT_OGG, Mix_Init(MIX_INIT_OGG)) << Mix_GetError();
        ASSERT_EQ(0, Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096)) << Mix_GetError();
        Mix_VolumeMusic(100);
    }
    void TearDown() override {
        testing::internal::CaptureStdout();
        audio.reset();
        testing::internal::GetCapturedStdout();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    std::vector<std::string> Capture(const std::function<void()>& action) {
        testing::internal::CaptureStdout();
        action();
        return LogMessages(testing::internal::GetCapturedStdout());
    }

    // The loudest sample written from byte offset from on.
    int PeakSince(std::streamoff from) {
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
        std::ifstream in(samplesPath, std::ios::binary | std::ios::ate);
        return in.tellg();
    }

    TestSupport::TemporaryDirectory directory;
    std::string samplesPath;
    std::unique_ptr<Vireo::AudioManager> audio = std::make_unique<Vireo::AudioManager>();
};

TEST_F(AudioManagerTest, RegisteredMusicProducesSound) {
    const auto lines =
        Capture([&] { audio->AddMusic(FixturePath("audio/tone.ogg"), "TITLE_MUSIC"); });
    EXPECT_EQ(std::vector<std::string>{"Music loaded! Key: TITLE_MUSIC"}, lines);
    SDL_Delay(300);
    const std::streamoff before = WrittenSoFar();
    EXPECT_EQ(0, PeakSince(0));
    audio->PlayMusic("TITLE_MUSIC");
    SDL_Delay(700);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_GT(PeakSince(before), 3000);
}

TEST_F(AudioManagerTest, UnknownKeyIsLoggedAndTheCurrentMusicPlaysOn) {
    Capture([&] { audio->AddMusic(FixturePath("audio/tone.ogg"), "GAME_MUSIC"); });
    audio->PlayMusic("GAME_MUSIC");
    const auto lines = Capture([&] { audio->PlayMusic("TITLE_MUSIC"); });
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(0u,
              lines[0].find("[ERROR] Music couldn't be played because it doesn't exist! Key: "
                            "TITLE_MUSIC AudioManager::PlayMusic() Vireo/AudioManager.cpp line "));
    SDL_Delay(200);
    const std::streamoff before = WrittenSoFar();
    SDL_Delay(500);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_GT(PeakSince(before), 3000);
}

TEST_F(AudioManagerTest, DuplicateKeyKeepsTheFirstAndAFailedKeyStaysFree) {
    const auto failed = Capture([&] { audio->AddMusic(directory.File("none.ogg"), "GAME_MUSIC"); });
    ASSERT_EQ(1u, failed.size());
    EXPECT_EQ(0u, failed[0].find("[ERROR] Music couldn't be loaded! Key: GAME_MUSIC Error: "));
    EXPECT_FALSE(audio->HasMusic("GAME_MUSIC"));

    const auto retried =
        Capture([&] { audio->AddMusic(FixturePath("audio/tone.ogg"), "GAME_MUSIC"); });
    EXPECT_EQ(std::vector<std::string>{"Music loaded! Key: GAME_MUSIC"}, retried);
    Mix_Music* first = audio->musics["GAME_MUSIC"];
    const auto duplicate =
        Capture([&] { audio->AddMusic(FixturePath("audio/tone.ogg"), "GAME_MUSIC"); });
    EXPECT_EQ(
        std::vector<std::string>{"[DEBUG] There is already a music with that key! Key: GAME_MUSIC"},
        duplicate);
    EXPECT_EQ(first, audio->musics["GAME_MUSIC"]);
    EXPECT_FALSE(audio->HasMusic("game_music"));
}

TEST_F(AudioManagerTest, TeardownNamesEachMusicOnce) {
    Capture([&] {
        audio->AddMusic(FixturePath("audio/tone.ogg"), "TITLE_MUSIC");
        audio->AddMusic(FixturePath("audio/tone.ogg"), "GAME_MUSIC");
    });
    audio->PlayMusic("TITLE_MUSIC");
    testing::internal::CaptureStdout();
    audio->DestroyAll();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_NE(std::string::npos, printed.find("Destroyed music: TITLE_MUSIC\n"));
    EXPECT_NE(std::string::npos, printed.find("Destroyed music: GAME_MUSIC\n"));
    EXPECT_EQ(std::string::npos, printed.find("soundEffect"));
    EXPECT_TRUE(audio->musics.empty());
}

}  // namespace
