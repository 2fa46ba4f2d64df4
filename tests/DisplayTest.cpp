#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Vireo/Display.h"
#include "Vireo/Log.h"
#include "Vireo/TextureManager.h"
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
    const std::vector<std::string> lines = TestSupport::LogMessages(reportOutput);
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
    // The start-up policy prefers the accelerated driver that renders to textures.
    EXPECT_EQ("- opengl", lines[at("Used Render Driver:") + 1]);
}

TEST_F(DisplayTest, TextureLandsThroughTheCameraOnlyWhileItIsOn) {
    const TestSupport::TemporaryDirectory directory;
    WritePng(directory.File("red.png"), 4, 4, Color(255, 0, 0));
    Vireo::TextureManager textures;
    testing::internal::CaptureStdout();
    textures.AddTexture(*display, directory.File("red.png"), 0);
    Vireo::Texture* red = textures.GetTexture(0);
    testing::internal::GetCapturedStdout();
    ASSERT_NE(nullptr, red);

    UseFreshTarget(300, 300);
    display->camera.x = 100;
    display->camera.y = 50;
    display->DrawTexture(red, Rect(100, 50, 48, 48));
    EXPECT_EQ(Color(255, 0, 0), PixelAt(0, 0));
    EXPECT_EQ(Color(255, 0, 0), PixelAt(47, 47));
    EXPECT_EQ(Color(0, 0, 0, 0), PixelAt(48, 48));
    EXPECT_EQ(Color(0, 0, 0, 0), PixelAt(100, 50));

    display->useCamera = false;
    display->DrawTexture(red, Rect(100, 50, 48, 48));
    EXPECT_EQ(Color(255, 0, 0), PixelAt(100, 50));
    EXPECT_EQ(Color(255, 0, 0), PixelAt(147, 97));
}

TEST_F(DisplayTest, NullTextureDrawsAndLogsNothing) {
    UseFreshTarget(16, 16);
    testing::internal::CaptureStdout();
    display->DrawTexture(nullptr, Rect(0, 0, 16, 16));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ(Color(0, 0, 0, 0), PixelAt(8, 8));
}

TEST_F(DisplayTest, PushSetPopRestoresTheColourOnTheRendererToo) {
    display->SetRenderColor(10, 20, 30);
    display->PushRenderColor();
    display->SetRenderColor(255, 0, 0, 128);
    EXPECT_EQ(Color(255, 0, 0, 128), display->color);
    display->PopRenderColor();
    EXPECT_EQ(Color(10, 20, 30), display->color);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(display->renderer, &r, &g, &b, &a);
    EXPECT_EQ(Color(10, 20, 30, 255), Color(r, g, b, a));

    testing::internal::CaptureStdout();
    display->PopRenderColor();
    const auto lines = TestSupport::LogMessages(testing::internal::GetCapturedStdout());
    EXPECT_EQ(std::vector<std::string>{"[DEBUG] Can't pop back render color because no render "
                                       "color is pushed to stack"},
              lines);
    EXPECT_EQ(Color(10, 20, 30), display->color);
}

TEST(DisplayWithoutWindowTest, ColourIsStoredBeforeThereIsARenderer) {
    Vireo::Display display;
    testing::internal::CaptureStdout();
    display.SetRenderColor(255, 255, 255);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ(Color(255, 255, 255, 255), display.color);
    display.Clear();
}

TEST_F(DisplayTest, ClearFillsWithTheDrawColour) {
    UseFreshTarget(8, 8);
    display->SetRenderColor(0, 122, 204);
    display->Clear();
    EXPECT_EQ(Color(0, 122, 204), PixelAt(3, 3));
}

}  // namespace
