/*
 * Pins down how a table of textures indexed by number grows, refuses and reports. Each test drives
 * one manager through Add(), AddDecoded() and Get(), which return the log messages caught around
 * that single call, so that whole lines can be compared. The pictures come from files in a
 * temporary directory and become textures on the display of the base fixture. That base must be
 * set up first and torn down last.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include "Vireo/ImageDecode.h"
#include "Vireo/TextureManager.h"
#include "tests/LogCapture.h"
#include "tests/SdlTestSession.h"
#include "tests/TestSupport.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

class TextureManagerTest : public TestSupport::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        good = directory.File("good.png");
        WritePng(good, 8, 8, Vireo::Color(0, 200, 0));
    }
    void TearDown() override {
        // SDL textures belong to their renderer, so the manager goes before the base class takes
        // its turn. Left to the fixture's destructor, it would outlive RendererTest::TearDown().
        manager.reset();
        RendererTest::TearDown();
    }

    std::vector<std::string> Add(std::uint32_t key, const std::string& path) {
        TestSupport::LogCapture log;
        manager->AddTexture(*display, path, key);
        return log.Messages();
    }
    std::vector<std::string> AddDecoded(std::uint32_t key, const std::string& path) {
        Vireo::ImageDecode decode(path);
        // Declared after the decode, so that whatever is logged while that is being constructed
        // stays out of the result.
        TestSupport::LogCapture log;
        manager->AddTexture(*display, decode, key);
        return log.Messages();
    }
    // The log lines take the return value, so the texture found, or null, comes back through the
    // reference.
    std::vector<std::string> Get(std::uint32_t key, Vireo::Texture*& texture) {
        TestSupport::LogCapture log;
        texture = manager->GetTexture(key);
        return log.Messages();
    }

    TestSupport::TemporaryDirectory directory;
    std::string good;
    std::unique_ptr<Vireo::TextureManager> manager = std::make_unique<Vireo::TextureManager>();
};

// Error lines end with the operation and its source; the tests compare the message.
std::string Message(const std::string& line) {
    // The space before the name is cut off as well. A line that names no TextureManager method,
    // such as "Texture loaded: ...", comes back whole.
    const size_t at = line.find(" TextureManager::");
    return at == std::string::npos ? line : line.substr(0, at);
}

TEST_F(TextureManagerTest, GrowthBeyondTheNextKeyIsAnErrorButNotRefused) {
    // Key 1 needs slots 0 and 1, so the empty table grows by 2. Skipping key 0 makes that an error
    // line, yet the texture is loaded all the same.
    auto lines = Add(1, good);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("[ERROR] No more allocated memory for textures! Allocating 2 more...",
              Message(lines[0]));
    EXPECT_NE(std::string::npos,
              lines[0].find("TextureManager::AddTexture() Vireo/TextureManager.cpp line "));
    EXPECT_EQ("Texture loaded: " + good, lines[1]);
    EXPECT_EQ(2u, manager->Size());

    // The table holds 2 slots, so key 2 is the next one: growing by one is only a debug line.
    lines = Add(2, good);
    EXPECT_EQ((std::vector<std::string>{
                  "[DEBUG] No more allocated memory for textures! Allocating +1 ...",
                  "Texture loaded: " + good}),
              lines);
    // Slot 0 exists by now but nothing was registered in it, which has a message of its own,
    // unlike a key past the end.
    Vireo::Texture* texture = nullptr;
    lines = Get(0, texture);
    EXPECT_EQ(nullptr, texture);
    EXPECT_EQ("[ERROR] You can't get the texture because it doesn't exist! Key: 0",
              Message(lines[0]));
}

TEST_F(TextureManagerTest, KeyZeroOnAnEmptyManagerGrowsByOne) {
    EXPECT_EQ((std::vector<std::string>{
                  "[DEBUG] No more allocated memory for textures! Allocating +1 ...",
                  "Texture loaded: " + good}),
              Add(0, good));
}

TEST_F(TextureManagerTest, FirstRegistrationWinsEvenWhenItFailed) {
    const std::string missing = directory.File("missing.png");
    // Two lines: the growth by one comes first, then the failed load.
    auto lines = Add(0, missing);
    ASSERT_EQ(2u, lines.size());
    EXPECT_THAT(lines[1], StartsWith("[ERROR] Couldn't load Texture! Filepath: " + missing));
    // The failed load still occupies key 0, so the good file is turned away and the lookup below
    // finds an empty record.
    lines = Add(0, good);
    EXPECT_EQ(std::vector<std::string>{"[DEBUG] There is already a texture with this key! Key: 0"},
              lines);
    Vireo::Texture* texture = nullptr;
    lines = Get(0, texture);
    EXPECT_EQ(nullptr, texture);
    EXPECT_EQ("[ERROR] You can't get the texture because it's empty exist! Key: 0",
              Message(lines[0]));
}

TEST_F(TextureManagerTest, LookupsOutsideTheTableAreUnallocated) {
    Vireo::Texture* texture = nullptr;
    auto lines = Get(7, texture);
    EXPECT_EQ(nullptr, texture);
    EXPECT_EQ(
        "[ERROR] You can't get the texture because it doesn't exist! You are looking for a "
        "texture in unallocated memory! Key: 7",
        Message(lines[0]));
    Add(0, good);
    lines = Get(0, texture);
    EXPECT_TRUE(lines.empty());
    // Stops the test here on null, since the next line reads through the pointer.
    ASSERT_NE(nullptr, texture);
    EXPECT_NE(nullptr, texture->texture);
}

TEST_F(TextureManagerTest, AllocateReservesSlotsSoRegistrationLogsNoGrowth) {
    manager->Allocate(9);
    // The argument is a total and not an addition: 3 after 9 leaves 9 slots, neither 12 nor 3. Key
    // 8 is then the last slot and needs no growth.
    manager->Allocate(3);
    EXPECT_EQ(9u, manager->Size());
    EXPECT_EQ(std::vector<std::string>{"Texture loaded: " + good}, Add(8, good));
}

TEST_F(TextureManagerTest, DestroyAllReportsOccupiedKeysInOrderAndEmptiesTheTable) {
    Add(0, good);
    // Slot 1 is left unfilled between the two, and no line is expected for it.
    Add(2, good);
    {
        TestSupport::LogCapture log;
        manager->DestroyAll();
        EXPECT_EQ((std::vector<std::string>{"Destroyed texture: 0", "Destroyed texture: 2"}),
                  log.Lines());
    }
    EXPECT_EQ(0u, manager->Size());
    Vireo::Texture* texture = nullptr;
    const auto lines = Get(0, texture);
    EXPECT_NE(std::string::npos, lines[0].find("unallocated memory! Key: 0"));
}

TEST_F(TextureManagerTest, LoadingIntoAFullRecordKeepsTheFirstImage) {
    Vireo::Texture texture;
    TestSupport::LogCapture log;
    texture.Load(*display, good);
    // Both loads use the same file, so only the handle can tell whether the first image was kept.
    SDL_Texture* first = texture.texture;
    texture.Load(*display, good);
    const auto lines = log.Messages();
    EXPECT_EQ(first, texture.texture);
    EXPECT_EQ("[DEBUG] That texture class has already a texture loaded in it! Filepath: " + good,
              lines.back());
}

// An image decoded on a thread is registered, logged and looked up as one loaded from its path.
TEST_F(TextureManagerTest, ADecodedImageIsRegisteredAsItsPathWouldBe) {
    // With slots 0 and 1 reserved, key 1 logs no growth and the loading line stands alone.
    manager->Allocate(2);
    EXPECT_EQ(std::vector<std::string>{"Texture loaded: " + good}, AddDecoded(1, good));
    Vireo::Texture* texture = nullptr;
    Get(1, texture);
    ASSERT_NE(nullptr, texture);
    int width = 0;
    SDL_QueryTexture(texture->texture, nullptr, nullptr, &width, nullptr);
    EXPECT_EQ(8, width);
}

// The decoding thread's reason reaches the error line, though SDL keeps errors per thread.
TEST_F(TextureManagerTest, ADecodedImageThatFailedSaysWhy) {
    const std::string broken = directory.File("broken.png");
    TestSupport::WriteFile(broken, "not a picture");
    manager->Allocate(1);
    const auto lines = AddDecoded(0, broken);
    ASSERT_EQ(1u, lines.size());
    EXPECT_THAT(lines[0], StartsWith("[ERROR] Couldn't load Texture! Filepath: " + broken +
                                     " Error: Unsupported image format"));
    EXPECT_THAT(lines[0], HasSubstr("Texture::Load()"));
}

TEST_F(TextureManagerTest, ADecodeHandsItsImageOverOnce) {
    Vireo::ImageDecode decode(good);
    // Take() passes the surface to the caller, which has to free it; a second call has nothing
    // left and gives null.
    SDL_Surface* image = decode.Take();
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(8, image->w);
    EXPECT_EQ(nullptr, decode.Take());
    SDL_FreeSurface(image);
}

}  // namespace
