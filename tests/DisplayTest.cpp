/*
 * Checks the display against a real SDL window and renderer: the start-up report, the choice of
 * render driver, and drawing, by reading pixels back. RendererTest supplies the display and the
 * report lines, and many drawing tests switch to a fresh transparent target first, so an untouched
 * pixel reads as 0, 0, 0, 0. Colour tests compare both the display's stored colour and the one SDL
 * holds, since the two must agree. Two plain tests use a Display that has no window.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Vireo/CameraOff.h"
#include "Vireo/Display.h"
#include "Vireo/Log.h"
#include "Vireo/System.h"
#include "Vireo/TextureManager.h"
#include "tests/LogCapture.h"
#include "tests/SdlTestSession.h"
#include "tests/TestSupport.h"

namespace {

using testing::StartsWith;

using TestSupport::RendererTest;
using Vireo::Color;
using Vireo::Rect;

using DisplayTest = RendererTest;

TEST_F(DisplayTest, CreatesTheWindowAndWritesTheSystemReport) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(display->window, &width, &height);
    EXPECT_EQ(1024, width);
    EXPECT_EQ(768, height);
    EXPECT_EQ(Rect(0, 0, 1024, 768), display->camera);
    EXPECT_EQ(1024, display->windowWidth);
    const std::vector<std::string>& lines = report;
    // Gives the index of a line, or lines.size() when it is absent, so a missing heading on the
    // left of a comparison below fails it.
    auto at = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    ASSERT_GE(lines.size(), 10u);
    EXPECT_THAT(lines[0], StartsWith("Compiled SDL: 2."));
    EXPECT_THAT(lines[1], StartsWith("Linked SDL: 2."));
    EXPECT_THAT(lines[3], StartsWith("Logical CPU Cores: "));
    EXPECT_LT(at("Available Render Drivers:"), at("Used Render Flags:"));
    EXPECT_LT(at("Used Render Flags:"), at("Used Render Driver:"));
    EXPECT_LT(at("Used Render Driver:"), at("Using 2D"));
    EXPECT_EQ("", lines.back());
}

// The OpenGL renderer string of a context of its own, made on a hidden window.
std::string OpenGLRendererHere() {
    SDL_Window* probe =
        SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // Without an OpenGL window there is no context to ask, so the name stays empty.
    if (probe == nullptr) {
        return "";
    }
    SDL_GLContext context = SDL_GL_CreateContext(probe);
    // SDL makes a new context current, so the renderer string can be read straight away. It is
    // kept in a std::string because the context is gone before the return.
    const std::string name = context != nullptr ? Vireo::CurrentOpenGLRenderer() : "";
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(probe);
    return name;
}

// Start-up ranks acceleration first, but an OpenGL that rasterises on the CPU is no
// acceleration: the software renderer draws the same frame for less.
TEST_F(DisplayTest, ARasterisingOpenGLGivesWayToTheSoftwareRenderer) {
    const std::string openGL = OpenGLRendererHere();
    const std::vector<std::string>& lines = report;
    // The driver's name stands on the line after this heading. A missing heading gives
    // lines.size(), which the assertion stops before anything is indexed.
    const auto used = std::find(lines.begin(), lines.end(), "Used Render Driver:") - lines.begin();
    ASSERT_LT(used + 1, static_cast<long>(lines.size()));
    // What is expected depends on the machine: where OpenGL is not a CPU rasteriser it must have
    // been chosen, and the rest of the test does not apply.
    if (!Vireo::IsSoftwareRasteriser(openGL)) {
        EXPECT_EQ("- opengl", lines[used + 1]) << "OpenGL here: " << openGL;
        return;
    }
    EXPECT_EQ("- software", lines[used + 1]);
    EXPECT_EQ(
        "OpenGL draws on the CPU here (" + openGL + "), so the software renderer is used instead",
        lines[used - 1]);
    // Else SDL would present the window's pixels through the rasteriser all the same.
    EXPECT_STREQ("0", SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION));
    SDL_RendererInfo info;
    ASSERT_EQ(0, SDL_GetRendererInfo(display->renderer, &info));
    EXPECT_STREQ("software", info.name);
    // The fallback must still be able to draw into textures, not just to the window.
    EXPECT_NE(0u, info.flags & SDL_RENDERER_TARGETTEXTURE);
}

// Making an OpenGL renderer on a window made without the OpenGL flag has SDL hide and destroy
// the window and make it again; a tool or window manager that found the first one loses it.
void ExpectTheWindowWasNeverMadeAgain() {
    int hidden = 0;
    SDL_Event event;
    // Empties SDL's event queue, which still holds what happened while the window was being made.
    // Call it before anything else polls, and expect no events to be left afterwards.
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_HIDDEN) {
            ++hidden;
        }
    }
    EXPECT_EQ(0, hidden) << "the window was hidden to be made again for the renderer";
}

TEST_F(DisplayTest, TheWindowIsMadeOnceWithTheFlagsOfTheRendererTried) {
    // If another driver is tried first, the check for a hidden window could pass without the
    // OpenGL case having been exercised.
    EXPECT_EQ("opengl", Vireo::FirstRenderDriverTried())
        << "this machine's first choice is not OpenGL, so the case below proves little";
    ExpectTheWindowWasNeverMadeAgain();
}

// A driver the player names is used as named, rasteriser or not.
class NamedDriverDisplayTest : public RendererTest {
protected:
    void SetUp() override {
        // Must come before the base SetUp: SDL reads this variable when a renderer is created, so
        // setting it later would not affect the choice.
        environment.Set("SDL_RENDER_DRIVER", "opengl");
        RendererTest::SetUp();
    }
};

TEST_F(NamedDriverDisplayTest, TheNamedDriverAlwaysWins) {
    const std::vector<std::string>& lines = report;
    const auto used = std::find(lines.begin(), lines.end(), "Used Render Driver:") - lines.begin();
    ASSERT_LT(used + 1, static_cast<long>(lines.size()));
    EXPECT_EQ("- opengl", lines[used + 1]);
    // The report must not claim a fallback either, even where this OpenGL does rasterise on the
    // CPU.
    for (const std::string& line : lines) {
        EXPECT_EQ(std::string::npos, line.find("OpenGL draws on the CPU")) << line;
    }
    ExpectTheWindowWasNeverMadeAgain();
}

TEST_F(DisplayTest, TextureLandsThroughTheCameraOnlyWhileItIsOn) {
    const TestSupport::TemporaryDirectory directory;
    // The image is 4 x 4 but drawn at 48 x 48, so the pixels checked at the far corner also show
    // that it is stretched to the rectangle.
    WritePng(directory.File("red.png"), 4, 4, Color(255, 0, 0));
    Vireo::TextureManager textures;
    textures.AddTexture(*display, directory.File("red.png"), 0);
    Vireo::Texture* red = textures.GetTexture(0);
    ASSERT_NE(nullptr, red);

    UseFreshTarget(300, 300);
    display->camera.x = 100;
    display->camera.y = 50;
    // With the camera at 100, 50 the rectangle lands at 0, 0 and covers pixels 0 to 47 both ways,
    // so 48, 48 is the first one clear of it.
    display->DrawTexture(red, Rect(100, 50, 48, 48));
    EXPECT_EQ(Color(255, 0, 0), PixelAt(0, 0));
    EXPECT_EQ(Color(255, 0, 0), PixelAt(47, 47));
    EXPECT_EQ(Color(0, 0, 0, 0), PixelAt(48, 48));
    EXPECT_EQ(Color(0, 0, 0, 0), PixelAt(100, 50));

    // The camera keeps its position and is merely ignored: the same rectangle now covers x 100 to
    // 147 and y 50 to 97.
    display->useCamera = false;
    display->DrawTexture(red, Rect(100, 50, 48, 48));
    EXPECT_EQ(Color(255, 0, 0), PixelAt(100, 50));
    EXPECT_EQ(Color(255, 0, 0), PixelAt(147, 97));
}

TEST_F(DisplayTest, NullTextureDrawsAndLogsNothing) {
    UseFreshTarget(16, 16);
    TestSupport::LogCapture log;
    display->DrawTexture(nullptr, Rect(0, 0, 16, 16));
    EXPECT_THAT(log.Lines(), testing::IsEmpty());
    EXPECT_EQ(Color(0, 0, 0, 0), PixelAt(8, 8));
}

TEST_F(DisplayTest, PushSetPopRestoresTheColourOnTheRendererToo) {
    display->SetRenderColor(10, 20, 30);
    display->PushRenderColor();
    display->SetRenderColor(255, 0, 0, 128);
    EXPECT_EQ(Color(255, 0, 0, 128), display->color);
    display->PopRenderColor();
    EXPECT_EQ(Color(10, 20, 30), display->color);
    // Asks SDL itself, since a pop that put back just the stored colour would leave the next draw
    // in red.
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(display->renderer, &r, &g, &b, &a);
    EXPECT_EQ(Color(10, 20, 30, 255), Color(r, g, b, a));

    // The single push has been used up, so this pop finds an empty stack: it logs a debug line and
    // leaves the colour as it is.
    TestSupport::LogCapture log;
    display->PopRenderColor();
    const auto lines = log.Messages();
    EXPECT_EQ(std::vector<std::string>{"[DEBUG] Can't pop back render color because no render "
                                       "color is pushed to stack"},
              lines);
    EXPECT_EQ(Color(10, 20, 30), display->color);
}

TEST(DisplayWithoutWindowTest, ColourIsStoredBeforeThereIsARenderer) {
    Vireo::Display display;
    TestSupport::LogCapture log;
    display.SetRenderColor(255, 255, 255);
    EXPECT_THAT(log.Lines(), testing::IsEmpty());
    EXPECT_EQ(Color(255, 255, 255, 255), display.color);
    // Nothing is asserted after this call: it has to return normally with no renderer to clear.
    display.Clear();
}

// Widgets fill and outline their boxes in window pixels, camera or not, and the colour they
// drew in must not leak into what is drawn next.
TEST_F(DisplayTest, FillAndOutlineDrawInWindowPixelsAndKeepTheColour) {
    UseFreshTarget(16, 16);
    // A camera that wrongly applied would shift the box left to x -2 to 5, and the outline would
    // be missing at 9, 9.
    display->camera.x = 4;
    display->SetRenderColor(10, 20, 30);
    display->FillRect(Rect(2, 2, 8, 8), Color(255, 0, 0));
    // The outline lies inside the rectangle, over the fill's edge: pixels 2 and 9 turn blue, 5
    // stays red, and 10 is the first outside.
    display->OutlineRect(Rect(2, 2, 8, 8), Color(0, 0, 255));
    EXPECT_EQ(Color(0, 0, 255), PixelAt(2, 2));
    EXPECT_EQ(Color(0, 0, 255), PixelAt(9, 9));
    EXPECT_EQ(Color(255, 0, 0), PixelAt(5, 5));
    EXPECT_EQ(Color(0, 0, 0, 0), PixelAt(10, 10));
    EXPECT_EQ(Color(10, 20, 30), display->color);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(display->renderer, &r, &g, &b, &a);
    EXPECT_EQ(Color(10, 20, 30, 255), Color(r, g, b, a));
}

TEST(CameraOffTest, TurnsTheCameraOffForItsScopeAndPutsItBackAsItWas) {
    Vireo::Display display;
    // Starting from off as well shows that the guard restores the value it found and does not
    // simply switch the camera on.
    for (const bool wasOn : {true, false}) {
        display.useCamera = wasOn;
        {
            const Vireo::CameraOff windowPixels(display);
            EXPECT_FALSE(display.useCamera);
            { const Vireo::CameraOff nested(display); }
            EXPECT_FALSE(display.useCamera) << "an inner guard puts back what it found";
        }
        EXPECT_EQ(wasOn, display.useCamera);
    }
}

TEST_F(DisplayTest, ClearFillsWithTheDrawColour) {
    UseFreshTarget(8, 8);
    display->SetRenderColor(0, 122, 204);
    display->Clear();
    EXPECT_EQ(Color(0, 122, 204), PixelAt(3, 3));
}

}  // namespace
