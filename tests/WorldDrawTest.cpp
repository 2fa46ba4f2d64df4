#include <gtest/gtest.h>

#include "Tessaly/World/World.h"
#include "Vireo/Engine.h"
#include "Vireo/TextureManager.h"
#include "tests/SdlTestSession.h"
#include "tests/TestSupport.h"

namespace {

using Tessaly::Tile;
using Tessaly::TileRange;
using Tessaly::World;
using Vireo::Color;
using Vireo::Rect;

TEST(VisibleRangeTest, CoversTheViewPlusOneColumnAndRow) {
    World world;
    world.Resize(100, 50);
    struct Case {
        Rect camera;
        int firstColumn, endColumn, firstRow, endRow;
    };
    for (const Case& c :
         {Case{Rect(-100, -100, 1024, 768), 0, 20, 0, 14},
          Case{Rect(0, 0, 1024, 768), 0, 22, 0, 17}, Case{Rect(480, 96, 1024, 768), 10, 32, 2, 19},
          Case{Rect(4000, 0, 1024, 768), 83, 100, 0, 17},
          Case{Rect(5000, 3000, 1024, 768), 104, 100, 62, 50}}) {
        const TileRange range = world.VisibleRange(c.camera);
        EXPECT_EQ(c.firstColumn, range.firstColumn) << c.camera.x;
        EXPECT_EQ(c.endColumn, range.endColumn) << c.camera.x;
        EXPECT_EQ(c.firstRow, range.firstRow) << c.camera.y;
        EXPECT_EQ(c.endRow, range.endRow) << c.camera.y;
    }
    EXPECT_TRUE(world.VisibleRange(Rect(5000, 0, 1024, 768)).IsEmpty());
}

// One colour per tile image, so the readback tells which image landed where.
class WorldDrawTest : public TestSupport::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        engine = std::make_unique<Vireo::Engine>(display.get());
        testing::internal::CaptureStdout();
        tiles.Allocate(9);
        for (std::uint32_t key = 1; key <= 8; ++key) {
            const std::string path = directory.File(std::to_string(key) + ".png");
            WritePng(path, 48, 48, ColorOf(key));
            tiles.AddTexture(*display, path, key);
        }
        testing::internal::GetCapturedStdout();
        world.Resize(6, 4);
        world.MakeWalledEmpty();
        display->SetRenderColor(255, 255, 255);
    }
    void TearDown() override {
        testing::internal::CaptureStdout();
        tiles.DestroyAll();
        testing::internal::GetCapturedStdout();
        if (world.mapTexture != nullptr) {
            SDL_DestroyTexture(world.mapTexture);
            world.mapTexture = nullptr;
        }
        engine.reset();
        RendererTest::TearDown();
    }
    static Color ColorOf(std::uint32_t key) { return Color(key * 30, 255 - key * 30, 100); }

    void SetCode(int column, int row, std::int32_t code) {
        Tile tile = world.GetTile(column, row);
        tile.type = code;
        world.SetTile(column, row, tile);
    }
    std::string DrawCapturing() {
        testing::internal::CaptureStdout();
        world.Draw(tiles, *engine);
        return testing::internal::GetCapturedStdout();
    }
    // The centre of tile (column, row) on the window with the camera at (0, 0).
    Color TileOnWindow(int column, int row) { return PixelAt(column * 48 + 24, row * 48 + 24); }

    TestSupport::TemporaryDirectory directory;
    std::unique_ptr<Vireo::Engine> engine;
    Vireo::TextureManager tiles;
    World world;
};

TEST_F(WorldDrawTest, EachCodeDrawsItsImageAndUnknownCodesTheMissingOne) {
    const std::int32_t codes[] = {2, 3, 4, 5, 6, 7, 8, 9, -3};
    int index = 0;
    for (int row = 1; row <= 2; ++row) {
        for (int column = 1; column <= 4; ++column) {
            SetCode(column, row, codes[index++]);
        }
    }
    DrawCapturing();
    index = 0;
    for (int row = 1; row <= 2; ++row) {
        for (int column = 1; column <= 4; ++column) {
            const std::int32_t code = codes[index++];
            const std::uint32_t key = code >= 1 && code <= 7 ? code : 8;
            EXPECT_EQ(ColorOf(key), TileOnWindow(column, row)) << "code " << code;
        }
    }
    EXPECT_EQ(ColorOf(1), TileOnWindow(0, 0));
    SetCode(2, 1, Tessaly::TILE_EMPTY);
    DrawCapturing();
    EXPECT_EQ(Color(255, 255, 255), TileOnWindow(2, 1)) << "empty floor shows the clear colour";
    EXPECT_EQ(Color(255, 255, 255), TileOnWindow(10, 10)) << "outside the map too";
}

TEST_F(WorldDrawTest, DrawsThroughTheCamera) {
    display->camera.x = 48;
    display->camera.y = -48;
    DrawCapturing();
    EXPECT_EQ(Color(255, 255, 255), PixelAt(24, 24));
    EXPECT_EQ(ColorOf(1), PixelAt(24, 48 + 24)) << "tile (1, 0) lands one tile down, one left";
}

TEST_F(WorldDrawTest, MapTextureIsMadeOnceAndAgainAfterAResize) {
    const std::string first = DrawCapturing();
    EXPECT_EQ(std::vector<std::string>{"Creating new Map Texture! W: 1024 H: 768"},
              TestSupport::LogMessages(first));
    EXPECT_EQ("", DrawCapturing());
    SDL_SetWindowSize(display->window, 800, 600);
    display->camera.w = 800;
    display->camera.h = 600;
    const std::string resized = DrawCapturing();
    EXPECT_EQ(std::vector<std::string>{"Creating new Map Texture! W: 800 H: 600"},
              TestSupport::LogMessages(resized));
    EXPECT_EQ(ColorOf(1), PixelAt(5 * 48 + 24, 3 * 48 + 24));
}

}  // namespace
