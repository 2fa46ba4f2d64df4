/*
 * Exercises a GUIButton through an Engine: each test puts the pointer somewhere, calls Update, and
 * checks the state that leaves or calls Draw and reads pixels back. Update has to come before
 * Draw, because it settles the hover, the click and the box from the current pointer, offset and
 * caption. gtest builds a new fixture for each test, so a button starts with its defaults, a 100
 * by 30 box at the origin.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "Vireo/Engine.h"
#include "Vireo/GUIButton.h"
#include "tests/LogCapture.h"
#include "tests/SdlTestSession.h"
#include "tests/TestSupport.h"

namespace {

using Vireo::Color;
using Vireo::GUIButton;
using Vireo::Rect;

const std::string FONT = std::string(TESSALY_SOURCE_DIR) + "/resources/fonts/Comfortaa.ttf";

// A button tested through real pointer events, drawn into a target and read back.
class ButtonTest : public TestSupport::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        engine = std::make_unique<Vireo::Engine>(display.get());
        engine->fonts.AddFont(*display, 0, 32, FONT);
    }
    void TearDown() override {
        // The engine was built on display.get(), so it goes first, while the base fixture still
        // has the display.
        engine.reset();
        RendererTest::TearDown();
    }

    // The pointer at (x, y), as a real event leaves it, and the left button held or not.
    void PointerAt(int x, int y, bool held) {
        engine->mouse.cursor.Set(x, y, 1, 1);
        engine->mouse.held[SDL_BUTTON_LEFT] = held;
    }

    std::unique_ptr<Vireo::Engine> engine;
    GUIButton button;
};

TEST_F(ButtonTest, HitBoxIncludesTheTopLeftEdgesOnly) {
    struct Case {
        int x;
        int y;
        bool hovered;
    };
    // The right and bottom edges are exclusive: with a box 100 wide and 30 high, (99, 29) is the
    // last pixel inside, while x = 100 or y = 30 is already outside.
    for (const Case& c : {Case{0, 0, true}, Case{99, 29, true}, Case{100, 0, false},
                          Case{0, 30, false}, Case{-1, 5, false}}) {
        PointerAt(c.x, c.y, false);
        button.Update(*engine);
        EXPECT_EQ(c.hovered, button.hovered) << c.x << ", " << c.y;
        EXPECT_FALSE(button.clicked);
    }
}

TEST_F(ButtonTest, ClickedHoldsEveryFrameTheButtonIsDownUnlessDisabled) {
    PointerAt(10, 10, true);
    // The press is never released here, so clicked is a state and not an event. A caller that
    // wants one action per press has to look for the change itself.
    for (int frame = 0; frame < 3; ++frame) {
        button.Update(*engine);
        EXPECT_TRUE(button.clicked) << frame;
    }
    // The pointer is still on the button and held, so disabling it is the only change, and the
    // next Update clears both flags.
    button.enabled = false;
    button.Update(*engine);
    EXPECT_FALSE(button.hovered);
    EXPECT_FALSE(button.clicked);
}

TEST_F(ButtonTest, FillFollowsThePointerWithClickBeforeHover) {
    // With no caption, no glyph can cover the pixel sampled in the middle of the box.
    button.SetText(u"");
    UseFreshTarget(200, 100);
    struct Case {
        int x;
        bool held;
        bool enabled;
        Color fill;
    };
    // At x = 150 the pointer is outside the box, at 50 inside. Held inside gives the click colour
    // although the button is hovered too, and a disabled button gets the same fill as one without
    // the pointer.
    for (const Case& c :
         {Case{150, false, true, Color(238, 238, 242)}, Case{50, false, true, Color(201, 222, 245)},
          Case{50, true, true, Color(0, 122, 204)}, Case{50, true, false, Color(238, 238, 242)}}) {
        PointerAt(c.x, 10, c.held);
        button.enabled = c.enabled;
        button.Update(*engine);
        button.Draw(*engine);
        EXPECT_EQ(c.fill, PixelAt(50, 15)) << c.x << " " << c.held << " " << c.enabled;
        EXPECT_EQ(Color(0, 0, 0), PixelAt(0, 0)) << "the outline";
    }
}

TEST_F(ButtonTest, AutoSizeTakesTheCaptionsMeasuredSize) {
    button.SetText(u"Next Level");
    button.autoSize = true;
    // The size is left at zero, so the width and height checked below can only come from Update
    // measuring the caption.
    button.SetRect(Rect(300, 200, 0, 0));
    button.Update(*engine);
    Vireo::Font* font = engine->fonts.GetFont(0);
    EXPECT_EQ(font->GetTextSize(u"Next Level").w, button.box.w);
    EXPECT_EQ(font->lineHeight, button.box.h);
    // The box is as high as the line, so the two halves cancel and the text starts at y = 200. Its
    // x is the middle of the box.
    EXPECT_EQ(Rect(300 + button.box.w / 2, 200 + button.box.h / 2 - font->lineHeight / 2, 0, 0),
              button.textOrigin);
}

TEST_F(ButtonTest, OffsetMovesHitAreaAndDrawingButNotThePosition) {
    button.offset = Rect(0, -40, 0, 0);
    button.SetRect(Rect(20, 60, 100, 30));
    // The offset moves the box from y = 60 to 20, so it covers rows 20 to 49. Row 25 is inside
    // that, but above the position as set.
    PointerAt(30, 25, false);
    button.Update(*engine);
    EXPECT_TRUE(button.hovered);
    EXPECT_EQ(Rect(20, 60, 100, 30), button.position);
    EXPECT_EQ(Rect(20, 20, 100, 30), button.box);
}

TEST_F(ButtonTest, WithoutBackgroundAndBorderOnlyTheCaptionIsDrawn) {
    button.drawBackground = false;
    button.drawBorder = false;
    button.SetText(u"Play");
    button.textColor = Color(255, 122, 0);
    button.SetRect(Rect(0, 0, 200, 60));
    UseFreshTarget(200, 60);
    button.Update(*engine);
    button.Draw(*engine);
    int inked = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; x += 2) {
            const Color pixel = PixelAt(x, y);
            // Fainter pixels are glyph edges or empty target and are not judged.
            if (pixel.a > 200) {
                ++inked;
                // Orange, blended at the glyph edges.
                EXPECT_GT(pixel.r, pixel.g);
                EXPECT_EQ(0, pixel.b);
            }
        }
    }
    EXPECT_GT(inked, 20);
    EXPECT_EQ(Color(0, 0, 0, 0), PixelAt(0, 0));
}

TEST_F(ButtonTest, MissingFontLogsTwoLinesAndStillDrawsTheBox) {
    // SetUp loads a font under key 0 only.
    button.fontKey = 5;
    button.SetText(u"Retry");
    UseFreshTarget(120, 40);
    display->useCamera = true;
    display->camera.x = 30;
    TestSupport::LogCapture log;
    button.Update(*engine);
    button.Draw(*engine);
    const auto lines = log.Messages();
    std::vector<std::string> buttonLines;
    for (const std::string& line : lines) {
        if (line.find("GUIButton::Draw() Vireo/GUIButton.cpp line ") != std::string::npos) {
            // The cut drops the source line number, so moving code within GUIButton.cpp doesn't
            // break the comparison.
            buttonLines.push_back(line.substr(0, line.find(" GUIButton::Draw()")));
        }
    }
    EXPECT_EQ((std::vector<std::string>{"[ERROR] Couldn't use font in button, Font key: 5",
                                        "[ERROR] It's probably not loaded with that key and size "
                                        "combination!"}),
              buttonLines);
    EXPECT_EQ(Color(238, 238, 242), PixelAt(50, 15)) << "drawn in window coordinates";
    // Draw must leave the caller's camera setting as it found it.
    EXPECT_TRUE(display->useCamera);
}

}  // namespace
