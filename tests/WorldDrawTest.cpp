/*
 * Checks which tiles a camera sees and which pixels MapView::Draw leaves on a real SDL window.
 * WorldDrawTest builds a small walled world and one flat-coloured image per tile key, so a test
 * sets tile codes, draws, and reads back single pixels. WorldDrawRendererTest extends it with the
 * shipped images and compares whole windows against a reference drawn tile by tile in the test
 * itself. The render colour matters throughout: Draw fills floor and outside with the colour set
 * at that moment, so tests clear to red first and switch to white to tell untouched pixels from
 * painted ones.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tessaly/UI/MapView.h"
#include "Tessaly/World/World.h"
#include "Vireo/Engine.h"
#include "Vireo/TextureManager.h"
#include "tests/LogCapture.h"
#include "tests/SdlTestSession.h"
#include "tests/TestSupport.h"

namespace {

using Tessaly::Tile;
using Tessaly::TileRange;
using Tessaly::World;
using Vireo::Color;
using Vireo::Rect;

// Each range is half-open: first is included, end is not. For the camera at x 480 the first column
// is 480 / 48 = 10, and the right edge 1504 / 48 = 31 plus one gives 32. At x -100 the first
// column is held at 0, and at x 4000 the end is held at the map's 100 columns.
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
    // The columns run from 104 to 100 here while the rows still hold 0 to 17, so one axis past the
    // map is enough to make the range empty.
    EXPECT_TRUE(world.VisibleRange(Rect(5000, 0, 1024, 768)).IsEmpty());
}

// One colour per tile image, so the readback tells which image landed where.
class WorldDrawTest : public TestSupport::RendererTest {
protected:
    // The base class goes first because the engine and the textures are built on its display.
    // White is set last as the clear colour that the tests expect on floor; no tile colour equals
    // it.
    void SetUp() override {
        RendererTest::SetUp();
        engine = std::make_unique<Vireo::Engine>(display.get());
        tiles.Allocate(9);
        for (std::uint32_t key = 1; key <= 8; ++key) {
            const std::string path = directory.File(std::to_string(key) + ".png");
            WritePng(path, 48, 48, ColorOf(key));
            tiles.AddTexture(*display, path, key);
        }
        world.Resize(6, 4);
        world.MakeWalledEmpty();
        display->SetRenderColor(255, 255, 255);
    }
    // Textures have to be destroyed while their renderer exists, so the base class, which takes
    // the display down, comes last.
    void TearDown() override {
        tiles.DestroyAll();
        // Its map texture belongs to the renderer, which goes next.
        mapView.reset();
        engine.reset();
        RendererTest::TearDown();
    }
    // Key 1 gives (30, 225, 100) and key 8 gives (240, 15, 100). A ninth key would need red 270,
    // which no longer fits a colour byte.
    static Color ColorOf(std::uint32_t key) { return Color(key * 30, 255 - key * 30, 100); }

    // Changes the type alone; the tile keeps its solidity and destination, so a code set here on a
    // former floor tile is not a wall to the rules.
    void SetCode(int column, int row, std::int32_t code) {
        Tile tile = world.GetTile(column, row);
        tile.type = code;
        world.SetTile(column, row, tile);
    }
    // Draws the world and returns what it logged, without time stamps.
    std::vector<std::string> DrawCapturing() {
        TestSupport::LogCapture log;
        mapView->Draw(world, tiles, *engine);
        return log.Messages();
    }
    // The centre of tile (column, row) on the window with the camera at (0, 0).
    Color TileOnWindow(int column, int row) { return PixelAt(column * 48 + 24, row * 48 + 24); }

    TestSupport::TemporaryDirectory directory;
    std::unique_ptr<Vireo::Engine> engine;
    Vireo::TextureManager tiles;
    World world;
    // GoogleTest builds a new fixture for each test, so each starts with a view that has no map
    // texture yet.
    std::unique_ptr<Tessaly::MapView> mapView = std::make_unique<Tessaly::MapView>();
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
            // Codes 1 to 7 are their own image keys, and other codes fall to key 8: code 5 expects
            // image 5, code 9 expects image 8.
            const std::uint32_t key = code >= 1 && code <= 7 ? code : 8;
            EXPECT_EQ(ColorOf(key), TileOnWindow(column, row)) << "code " << code;
        }
    }
    EXPECT_EQ(ColorOf(1), TileOnWindow(0, 0));
    // This tile showed code 3 in the frame before. Drawing again proves that floor is painted over
    // the old image and not just skipped.
    SetCode(2, 1, Tessaly::TILE_EMPTY);
    DrawCapturing();
    EXPECT_EQ(Color(255, 255, 255), TileOnWindow(2, 1)) << "empty floor shows the clear colour";
    EXPECT_EQ(Color(255, 255, 255), TileOnWindow(10, 10)) << "outside the map too";
}

// A world point lands on the window at its position minus the camera. Tile (1, 0) starts at world
// (48, 0), so it lands at (48 - 48, 0 + 48) = (0, 48), with its centre at (24, 72). Window point
// (24, 24) is world (72, -24), above the map.
TEST_F(WorldDrawTest, DrawsThroughTheCamera) {
    display->camera.x = 48;
    display->camera.y = -48;
    DrawCapturing();
    EXPECT_EQ(Color(255, 255, 255), PixelAt(24, 24));
    EXPECT_EQ(ColorOf(1), PixelAt(24, 48 + 24)) << "tile (1, 0) lands one tile down, one left";
}

// The part covers pixels 24 to 71 on both axes, so (71, 71) is the last one inside and (72, 72)
// the first outside. Red left standing means Draw did not touch the pixel; white means it painted
// floor there.
TEST_F(WorldDrawTest, OnlyTheSeenPartIsDrawnAndTilesAreCutAtItsEdge) {
    display->SetRenderColor(255, 0, 0);
    display->Clear();
    display->SetRenderColor(255, 255, 255);
    mapView->Draw(world, tiles, *engine, Rect(24, 24, 48, 48));
    EXPECT_EQ(Color(255, 0, 0), PixelAt(23, 23)) << "before the part";
    EXPECT_EQ(ColorOf(1), PixelAt(24, 24)) << "the wall at (0, 0), cut";
    EXPECT_EQ(ColorOf(1), PixelAt(30, 60)) << "the wall at (0, 1), cut";
    EXPECT_EQ(Color(255, 255, 255), PixelAt(71, 71)) << "the floor at (1, 1)";
    EXPECT_EQ(Color(255, 0, 0), PixelAt(72, 72)) << "after the part";
    EXPECT_EQ(Color(255, 0, 0), PixelAt(100, 30)) << "the wall at (2, 0), outside the part";
}

// A half-transparent tile shows the clear colour through it, also after the colour changed
// since the last frame.
TEST_F(WorldDrawTest, ATranslucentTileShowsTheCurrentClearColour) {
    const std::string path = directory.File("glass.png");
    WritePng(path, 48, 48, Color(0, 0, 200, 128));
    Vireo::TextureManager glass;
    glass.Allocate(9);
    // The same image serves all eight keys, so the result does not depend on which code a tile
    // has.
    for (std::uint32_t key = 1; key <= 8; ++key) {
        glass.AddTexture(*display, path, key);
    }
    mapView->Draw(world, glass, *engine);
    const Color onWhite = TileOnWindow(0, 0);
    display->SetRenderColor(0, 0, 0);
    display->Clear();
    mapView->Draw(world, glass, *engine);
    const Color onBlack = TileOnWindow(0, 0);
    const Color floor = TileOnWindow(1, 1);
    // This manager is local, so the fixture's TearDown does not know it. Its textures go here,
    // before the checks, while the renderer is still alive.
    glass.DestroyAll();
    // Alpha 128 of 255 keeps about half of each side. Over white, red is 255 * 127 / 255 = 127 and
    // blue is 200 * 128 / 255 + 127 = 227; over black, blue is 100. Blending onto the first frame
    // instead would leave red near 63, not 0. The margin of 2 allows for rounding.
    EXPECT_NEAR(127, onWhite.r, 2);
    EXPECT_NEAR(227, onWhite.b, 2);
    EXPECT_EQ(0, onBlack.r);
    EXPECT_NEAR(100, onBlack.b, 2);
    EXPECT_EQ(Color(0, 0, 0), floor);
}

TEST_F(WorldDrawTest, MapTextureIsMadeOnceAndAgainAfterAResize) {
    EXPECT_EQ(std::vector<std::string>{"Creating new Map Texture! W: 1024 H: 768"},
              DrawCapturing());
    // A second draw at the same size logs nothing, which shows that the texture is reused.
    EXPECT_THAT(DrawCapturing(), testing::IsEmpty());
    // The window and the camera are resized together by hand, since the test runs no event loop
    // that could bring the camera into step.
    SDL_SetWindowSize(display->window, 800, 600);
    display->camera.w = 800;
    display->camera.h = 600;
    EXPECT_EQ(std::vector<std::string>{"Creating new Map Texture! W: 800 H: 600"}, DrawCapturing());
    // The bottom right wall of the 6 x 4 map still lands in its place, so the new texture is
    // filled and not merely created.
    EXPECT_EQ(ColorOf(1), PixelAt(5 * 48 + 24, 3 * 48 + 24));
}

// The game's own tile images (their edges are translucent) drawn by MapView::Draw, against the
// same view drawn the long way: every tile blended into a cleared texture the size of the window
// and the seen part copied out. Both must show the same pixels on either renderer.
class WorldDrawRendererTest : public WorldDrawTest,
                              public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // SDL reads this variable when a renderer is created, so it must be set before the base
        // SetUp creates one.
        environment.Set("SDL_RENDER_DRIVER", GetParam());
        WorldDrawTest::SetUp();
        gameTiles.Allocate(9);
        for (std::uint32_t key = 1; key <= 8; ++key) {
            gameTiles.AddTexture(*display, std::string(TESSALY_SOURCE_DIR) + "/" + TILE_IMAGES[key],
                                 key);
        }
    }
    void TearDown() override {
        gameTiles.DestroyAll();
        WorldDrawTest::TearDown();
    }

    // Reads whatever the current render target is, so the target must be the window again before
    // this is called. The pitch is 4 bytes for each ARGB pixel.
    std::vector<Uint32> Window() {
        std::vector<Uint32> pixels(static_cast<std::size_t>(WIDTH) * HEIGHT);
        EXPECT_EQ(0, SDL_RenderReadPixels(display->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          pixels.data(), WIDTH * 4))
            << SDL_GetError();
        return pixels;
    }

    // Leaves white as the render colour, so that red marks what a later draw leaves alone while
    // floor comes out white.
    void ClearRed() {
        display->SetRenderColor(255, 0, 0);
        display->Clear();
        display->SetRenderColor(255, 255, 255);
    }

    // The reference picture for a seen part given in world pixels. It ends by clearing the window
    // and reading it, so the caller must clear again before drawing its own version.
    std::vector<Uint32> DrawnTheLongWay(const Rect& seen) {
        SDL_Renderer* renderer = display->renderer;
        const Rect& camera = display->camera;
        Uint32 format = 0;
        SDL_QueryTexture(gameTiles.GetTexture(1)->texture, &format, nullptr, nullptr, nullptr);
        SDL_Texture* view =
            SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, WIDTH, HEIGHT);
        EXPECT_NE(nullptr, view) << SDL_GetError();
        // Without blending, the last copy replaces the red on the window; otherwise red could show
        // through where the view is translucent.
        SDL_SetTextureBlendMode(view, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(renderer, view);
        // A new target texture has undefined content, so it is filled with the render colour,
        // white, before tiles are blended into it.
        SDL_RenderClear(renderer);
        for (int column = 0; column < world.width; ++column) {
            for (int row = 0; row < world.height; ++row) {
                const std::int32_t code = world.GetTile(column, row).type;
                if (code == Tessaly::TILE_EMPTY) {
                    continue;
                }
                const std::uint32_t key = code >= 1 && code <= 7 ? code : 8;
                const SDL_Rect to{column * 48 - camera.x, row * 48 - camera.y, 48, 48};
                SDL_RenderCopy(renderer, gameTiles.GetTexture(key)->texture, nullptr, &to);
            }
        }
        // The target goes back to the window first, or ClearRed would wipe the view just drawn.
        SDL_SetRenderTarget(renderer, nullptr);
        ClearRed();
        // The view is as large as the window, so one rectangle serves as source and destination
        // and nothing is scaled. A seen x of 314 with the camera at 13 gives 301.
        const SDL_Rect part{seen.x - camera.x, seen.y - camera.y, seen.w, seen.h};
        SDL_RenderCopy(renderer, view, &part, &part);
        std::vector<Uint32> pixels = Window();
        SDL_DestroyTexture(view);
        return pixels;
    }

    static constexpr int WIDTH = 1024;
    static constexpr int HEIGHT = 768;
    // Indexed by tile key, so the order must follow the tile codes, with the image for unknown
    // codes last at 8.
    static constexpr const char* TILE_IMAGES[] = {
        "",
        "resources/textures/tiles/block.png",
        "resources/textures/tiles/start.png",
        "resources/textures/tiles/finish.png",
        "resources/textures/tiles/light.png",
        "resources/textures/tiles/redportal.png",
        "resources/textures/tiles/blueportal.png",
        "resources/textures/tiles/yellowportal.png",
        "resources/textures/tiles/missingtexture.png",
    };
    Vireo::TextureManager gameTiles;
};

TEST_P(WorldDrawRendererTest, ShowsThePixelsOfTheViewDrawnIntoAClearedTexture) {
    // 30 x 20 tiles are 1440 x 960 pixels, so the window stays inside the map even with the camera
    // moved.
    world.Resize(30, 20);
    for (int column = 0; column < world.width; ++column) {
        for (int row = 0; row < world.height; ++row) {
            // Every code, the unknown ones and floor among them, in a pattern that mixes them.
            SetCode(column, row, (column * 7 + row * 3) % 11 - 1);
        }
    }
    // Neither offset is a multiple of 48, so tiles are cut at the edges of the view.
    display->camera.x = 13;
    display->camera.y = 29;
    // The lit square of a level, across tiles, and the whole view, as the editor draws it.
    for (const Rect& seen : {Rect(13 + 301, 29 + 205, 301, 301), Rect(13, 29, WIDTH, HEIGHT)}) {
        const std::vector<Uint32> expected = DrawnTheLongWay(seen);
        ClearRed();
        mapView->Draw(world, gameTiles, *engine, seen);
        const std::vector<Uint32> actual = Window();
        long differing = 0;
        std::size_t first = 0;
        for (std::size_t index = 0; index < actual.size(); ++index) {
            // The mask drops the top byte, alpha, and compares colour alone.
            if ((actual[index] & 0xFFFFFFu) != (expected[index] & 0xFFFFFFu)) {
                // Keeps the first differing index for the message, where index 2053 reads as x 5,
                // y 2.
                first = differing == 0 ? index : first;
                ++differing;
            }
        }
        EXPECT_EQ(0, differing) << "seen " << seen.x << ", " << seen.y << ", " << seen.w << " x "
                                << seen.h << "; first at " << first % WIDTH << ", " << first / WIDTH
                                << ": " << std::hex << actual[first] << " for " << expected[first];
    }
}

// Each name goes to SDL as the render driver, so the comparison runs once per driver.
INSTANTIATE_TEST_SUITE_P(Renderers, WorldDrawRendererTest, testing::Values("software", "opengl"));

}  // namespace
