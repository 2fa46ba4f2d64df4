/*
 * Checks the shipped images, fonts, music and sound effects by really loading them, with the
 * mixer's output going to a file in place of a speaker. SetUp opens the mixer and moves to the
 * source directory, because the asset paths are relative to it. Most tests then call
 * LoadLikeStartUp, which builds the engine and has the game register its assets, and look the
 * results up by key. The tile, player and track decoding tests load their files by path instead.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Tessaly/Application.h"
#include "Tessaly/UI/AssetKeys.h"
#include "Vireo/Engine.h"
#include "Vireo/TextureManager.h"
#include "tests/LogCapture.h"
#include "tests/SdlTestSession.h"
#include "tests/TestSupport.h"

namespace {

namespace AssetKeys = Tessaly::AssetKeys;

// Every file the game loads at start, through the game's own registries, from the repository
// root as the game runs.
class AssetTest : public TestSupport::RendererTest {
protected:
    // The variables come first: SDL picks its driver when the audio subsystem starts and opens the
    // output file with the device, so setting them later would change nothing. A failed ASSERT
    // leaves SetUp early, yet TearDown still runs.
    void SetUp() override {
        environment.Set("SDL_AUDIODRIVER", "disk");
        environment.Set("SDL_DISKAUDIOFILE", directory.Path() + "/mixed.raw");
        RendererTest::SetUp();
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_AUDIO)) << SDL_GetError();
        // Mix_Init returns the bits of the decoders that are ready, not 0 for success.
        ASSERT_EQ(MIX_INIT_OGG, Mix_Init(MIX_INIT_OGG));
        // The sample arithmetic in the tests below rests on this format: two signed 16-bit samples
        // make a frame of 4 bytes.
        ASSERT_EQ(0, Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096)) << Mix_GetError();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(TESSALY_SOURCE_DIR);
    }
    void TearDown() override {
        // Empty when SetUp stopped before it changed directory; there is then nothing to go back
        // to.
        if (!previous.empty()) {
            std::filesystem::current_path(previous);
        }
        // The engine goes while the mixer and the renderer still exist, so that whatever it
        // releases is released before they close.
        engine.reset();
        Mix_CloseAudio();
        Mix_Quit();
        RendererTest::TearDown();
    }

    // Loads like start-up does and fails on any error line.
    void LoadLikeStartUp() {
        engine = std::make_unique<Vireo::Engine>(display.get());
        // Capturing starts once the engine is built, so only lines logged while the assets load
        // are checked.
        TestSupport::LogCapture log;
        Tessaly::LoadEngineAssets(*display, *engine);
        for (const char* error :
             {"[ERROR] Couldn't load", "[ERROR] Font", "[ERROR] Music", "[ERROR] Sound effect"}) {
            EXPECT_FALSE(log.AnyHolds(error)) << log;
        }
    }

    void ExpectSize(Vireo::TextureManager& textures, std::uint32_t key, int width, int height,
                    const std::string& name) {
        Vireo::Texture* texture = textures.GetTexture(key);
        // Guards the dereference below. A fatal failure returns from this helper only, so the
        // caller goes on to its next image.
        ASSERT_NE(nullptr, texture) << name;
        // If the query fails these stay 0, and the size checks then fail too.
        int w = 0;
        int h = 0;
        SDL_QueryTexture(texture->texture, nullptr, nullptr, &w, &h);
        EXPECT_EQ(width, w) << name;
        EXPECT_EQ(height, h) << name;
    }

    TestSupport::TemporaryDirectory directory;
    std::filesystem::path previous;
    // Null until LoadLikeStartUp builds it; a test that uses it must call that first.
    std::unique_ptr<Vireo::Engine> engine;
};

TEST_F(AssetTest, EngineImagesLoadAtTheirSizes) {
    LoadLikeStartUp();
    ExpectSize(engine->textures, 1, 1024, 768, "splash");
    ExpectSize(engine->textures, 4, 1024, 250, "logo");
    // These images only have to be there; their sizes are left open.
    for (std::uint32_t key : {2u, 3u, 5u, 6u}) {
        EXPECT_NE(nullptr, engine->textures.GetTexture(key)) << "engine image " << key;
    }
}

TEST_F(AssetTest, TileAndPlayerImagesLoadAtTheirSizes) {
    const char* tiles[] = {"block",     "start",      "finish",       "light",
                           "redportal", "blueportal", "yellowportal", "missingtexture"};
    const char* player[] = {"topleft", "top",        "topright", "left",        "standing",
                            "right",   "bottomleft", "bottom",   "bottomright", "blink"};
    Vireo::TextureManager tileTextures;
    Vireo::TextureManager playerTextures;
    // Tile keys start at 1, so the name is one place lower: key 5 takes tiles[4], "redportal".
    for (std::uint32_t key = 1; key <= 8; ++key) {
        tileTextures.AddTexture(
            *display, std::string("resources/textures/tiles/") + tiles[key - 1] + ".png", key);
    }
    // Player keys start at 0 and run row by row through a 3 by 3 grid of directions: key 4, the
    // middle, is "standing". Key 9 follows the grid with "blink".
    for (std::uint32_t key = 0; key <= 9; ++key) {
        playerTextures.AddTexture(
            *display, std::string("resources/textures/player/") + player[key] + ".png", key);
    }
    for (std::uint32_t key = 1; key <= 8; ++key) {
        ExpectSize(tileTextures, key, 48, 48, tiles[key - 1]);
    }
    for (std::uint32_t key = 0; key <= 9; ++key) {
        ExpectSize(playerTextures, key, 32, 32, player[key]);
    }
    // These managers are local, so their textures are destroyed here, before TearDown takes the
    // renderer away.
    tileTextures.DestroyAll();
    playerTextures.DestroyAll();
}

TEST_F(AssetTest, BothFontsHaveAllGlyphs) {
    LoadLikeStartUp();
    for (std::uint32_t key : {0u, 1u}) {
        Vireo::Font* font = engine->fonts.GetFont(key);
        ASSERT_NE(nullptr, font) << key;
        EXPECT_EQ(256u, font->glyphs.size());
        // A table of the right size could still hold empty glyphs, so one letter must have a width
        // as well.
        EXPECT_GT(font->glyphs['T'].w, 0);
    }
}

// Decodes a whole track: it must be 45 to 90 seconds of stereo sound that never clips.
TEST_F(AssetTest, MusicTracksDecodeToLoudEnoughUnclippedSound) {
    for (const char* path : {"resources/musics/title.ogg", "resources/musics/game.ogg"}) {
        // Mix_LoadWAV decodes the whole file and converts it to the format the mixer was opened
        // with, which is why the buffer can be read as 16-bit samples.
        Mix_Chunk* chunk = Mix_LoadWAV(path);
        ASSERT_NE(nullptr, chunk) << path << ": " << Mix_GetError();
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        const size_t count = chunk->alen / sizeof(std::int16_t);
        int peak = 0;
        for (size_t i = 0; i < count; ++i) {
            // Taken as an int, -32768 gives 32768, so full scale in either direction fails the
            // limit of 32767 below.
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        }
        // The count covers both channels, hence the division by 2: 45 seconds are 3,969,000
        // samples.
        const double seconds = static_cast<double>(count) / 2 / 44100;
        EXPECT_GE(seconds, 45.0) << path;
        EXPECT_LE(seconds, 90.0) << path;
        EXPECT_GT(peak, 8000) << path;
        EXPECT_LT(peak, 32767) << path;
        Mix_FreeChunk(chunk);
    }
}

struct Decoded {
    double seconds = 0.0;
    int peak = 0;
    // The loudest of the first and last samples: a sound that starts or stops loud clicks.
    int edge = 0;
};

// A sound as the mixer holds it: 44100 frames a second of two 16-bit samples.
Decoded Measure(const Mix_Chunk& chunk) {
    Decoded decoded;
    const auto* samples = reinterpret_cast<const std::int16_t*>(chunk.abuf);
    const size_t count = chunk.alen / sizeof(std::int16_t);
    for (size_t i = 0; i < count; ++i) {
        decoded.peak = std::max(decoded.peak, std::abs(static_cast<int>(samples[i])));
    }
    // Without samples there is no first or last one, and count - 1 would wrap round to a huge
    // index. The edge then stays 0.
    if (count > 0) {
        decoded.edge = std::max(std::abs(static_cast<int>(samples[0])),
                                std::abs(static_cast<int>(samples[count - 1])));
    }
    decoded.seconds = static_cast<double>(count) / 2 / 44100;
    return decoded;
}

int MusicPeak(const char* path) {
    Mix_Chunk* chunk = Mix_LoadWAV(path);
    // ASSERT needs a function that returns void, so the failure is recorded here and the null case
    // handled apart. The 0 returned makes the loudness comparison fail as well.
    EXPECT_NE(nullptr, chunk) << path << ": " << Mix_GetError();
    if (chunk == nullptr) {
        return 0;
    }
    const int peak = Measure(*chunk).peak;
    Mix_FreeChunk(chunk);
    return peak;
}

// Every effect start-up registers: short, heard, without a click at either end, and never as
// loud as the quieter of the two tracks it plays over.
TEST_F(AssetTest, SoundEffectsAreShortAndQuieterThanTheMusic) {
    LoadLikeStartUp();
    const int musicPeak =
        std::min(MusicPeak("resources/musics/title.ogg"), MusicPeak("resources/musics/game.ogg"));
    const char* keys[] = {
        AssetKeys::STEP_SOUND,   AssetKeys::LIGHT_SOUND,      AssetKeys::PORTAL_SOUND,
        AssetKeys::PASSED_SOUND, AssetKeys::FAILED_SOUND,     AssetKeys::BUTTON_SOUND,
        AssetKeys::PAUSE_SOUND,  AssetKeys::RESUME_SOUND,     AssetKeys::PAINT_SOUND,
        AssetKeys::ERASE_SOUND,  AssetKeys::CAN_FINISH_SOUND, AssetKeys::CANNOT_FINISH_SOUND};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        // Stops before the lookup below, which would have no chunk to dereference for a missing
        // key.
        ASSERT_TRUE(engine->audio.HasSoundEffect(key));
        const Decoded effect = Measure(*engine->audio.soundEffects[key]);
        EXPECT_LE(effect.seconds, 1.05);
        EXPECT_GT(effect.peak, 300);
        EXPECT_LT(effect.peak, musicPeak);
        EXPECT_LT(effect.edge, 300);
    }
}

// Two seconds of the mixer's output: 44100 frames a second of two 16-bit samples. The tracks
// open quietly.
constexpr std::uintmax_t PLAYED_BYTES = 2 * 44100 * 2 * 2;

TEST_F(AssetTest, RegisteredTracksPlayThroughTheMixer) {
    LoadLikeStartUp();
    for (const char* key : {"TITLE_MUSIC", "GAME_MUSIC"}) {
        ASSERT_TRUE(engine->audio.HasMusic(key)) << key;
        const std::string raw = directory.Path() + "/mixed.raw";
        // The driver has been writing since the mixer opened, so only bytes from this offset on
        // count for this track.
        const auto before = std::filesystem::file_size(raw);
        engine->audio.PlayMusic(key);
        // The driver writes at the pace of playing; a loaded machine only makes it late.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::filesystem::file_size(raw) < before + PLAYED_BYTES) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline)
                << key << ": the driver wrote " << std::filesystem::file_size(raw) - before
                << " of " << PLAYED_BYTES << " bytes";
            SDL_Delay(10);
        }
        EXPECT_TRUE(Mix_PlayingMusic()) << key;
        std::ifstream in(raw, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(before));
        int peak = 0;
        std::int16_t sample = 0;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        EXPECT_GT(peak, 300) << key;
    }
}

}  // namespace
