#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Vireo/Engine.h"
#include "Vireo/GUITextbox.h"
#include "Vireo/Timer.h"
#include "tests/LogCapture.h"
#include "tests/SdlTestSession.h"
#include "tests/TestSupport.h"
#include "tests/support/SdlEvents.h"

namespace {

using Vireo::Color;
using Vireo::GUITextBox;
using Vireo::Rect;
using Vireo::WideString;

const std::string FONT = std::string(TESSALY_SOURCE_DIR) + "/resources/fonts/Comfortaa.ttf";
// The editor's boxes use the small font, registered as the game registers it.
constexpr std::uint32_t FONT_KEY = 1;
constexpr int FONT_SIZE = 14;

const Color WHITE(255, 255, 255);
const Color BLACK(0, 0, 0);
const Color HIGHLIGHT(173, 214, 255);

// U+1F600, outside the Basic Multilingual Plane: two UTF-16 units, four UTF-8 bytes.
const char* const GRINNING_FACE = "\xF0\x9F\x98\x80";
const char* const REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

// A text box fed with real SDL events polled through Engine::PollEvent, drawn by a real
// renderer on the offscreen driver.
class TextBoxTest : public TestSupport::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine = std::make_unique<Vireo::Engine>(display.get());
        engine->fonts.AddFont(*display, FONT_KEY, FONT_SIZE, FONT);
        font = engine->fonts.PeekFont(FONT_KEY);
        ASSERT_NE(nullptr, font);
        box.fontKey = FONT_KEY;
    }
    void TearDown() override {
        engine.reset();
        RendererTest::TearDown();
    }

    // Polls the queued events as one tick, then updates the box.
    void Tick() {
        while (engine->PollEvent()) {
        }
        box.Update(*engine);
    }

    static void Push(SDL_Event& event) { ASSERT_EQ(1, SDL_PushEvent(&event)) << SDL_GetError(); }
    static void Key(bool down, SDL_Keycode key) {
        ASSERT_TRUE(TestSupport::PushKey(down, key)) << SDL_GetError();
    }
    // A key held for one tick.
    void Stroke(SDL_Keycode key) {
        Key(true, key);
        Tick();
        Key(false, key);
        Tick();
    }
    // Ctrl with the key, in their own tick, then both let go.
    void Shortcut(SDL_Keycode key) {
        Key(true, SDLK_LCTRL);
        Key(true, key);
        Tick();
        Key(false, key);
        Key(false, SDLK_LCTRL);
        Tick();
    }
    static void Type(const std::string& utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, utf8.c_str(), sizeof event.text.text - 1);
        Push(event);
    }
    // Moves the pointer as a real mouse does: SDL records the position and queues a motion.
    void PointerAt(int x, int y) { SDL_WarpMouseInWindow(display->window, x, y); }
    static void LeftButton(bool down) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        Push(event);
    }
    // Press at (x, y) in one tick, release in the next.
    void ClickAt(int x, int y) {
        PointerAt(x, y);
        LeftButton(true);
        Tick();
        LeftButton(false);
        Tick();
    }

    static std::string Clipboard() {
        char* text = SDL_GetClipboardText();
        std::string copy = text != nullptr ? text : "";
        SDL_free(text);
        return copy;
    }

    // Draws, and returns what the drawing logged, without time stamps.
    std::vector<std::string> Draw() {
        TestSupport::LogCapture log;
        box.Draw(*engine);
        return log.Messages();
    }

    std::unique_ptr<Vireo::Engine> engine;
    Vireo::Font* font = nullptr;
    GUITextBox box;
};

// --- Typing -------------------------------------------------------------------------------

TEST_F(TextBoxTest, TypedTextIsFilteredCutToMaxLengthAndReplacesTheSelection) {
    struct Case {
        const char* name;
        WideString text;
        int caret;
        int selectionStart;
        int selectionEnd;
        unsigned maxLength;
        bool digitsOnly;
        std::string typed;
        WideString expected;
        int expectedCaret;
    };
    const std::vector<Case> cases = {
        {"inserts at the caret", u"abc", 1, 0, 0, 20, false, "XY", u"aXYbc", 3},
        {"keeps only the first that fit", u"abcde", 5, 0, 0, 6, false, "xy", u"abcdex", 6},
        {"full box takes nothing", u"abcdef", 2, 0, 0, 6, false, "z", u"abcdef", 2},
        {"letters among digits dropped", u"", 0, 0, 0, 20, true, "a1b2", u"12", 2},
        // Arabic-Indic three and fullwidth five are digits to some locales, never to the box.
        {"only ASCII digits", u"7", 1, 0, 0, 20, true,
         "\xD9\xA3\xEF\xBC\x95"
         "8",
         u"78", 2},
        {"replaces the whole selection", u"hello", 5, 0, 5, 20, false, "j", u"j", 1},
        {"replaces a backward selection", u"hello", 1, 4, 1, 20, false, "X", u"hXo", 2},
        {"filtered-out text keeps the selection", u"12345", 5, 0, 5, 20, true, "x", u"12345", 5},
        {"caret past the end appends", u"ab", 9, 0, 0, 20, false, "c", u"abc", 3},
        {"selection past the end is clamped", u"ab", 2, 1, 30, 20, false, "Z", u"aZ", 2},
        // Cut as UTF-8 before converting, on whole characters: a pair never loses its half.
        {"cut on whole characters", u"", 0, 0, 0, 3, false,
         "\xC3\xA9\xF0\x9F\x98\x80"
         "x",
         WideString{0xE9, 0xD83D, 0xDE00}, 3},
        {"a pair with room for half is left out", u"ab", 2, 0, 0, 3, false,
         "\xF0\x9F\x98\x80"
         "c",
         u"ab", 2},
        {"bytes that are not UTF-8 count one each", u"", 0, 0, 0, 3, false,
         "\xFF\xFF"
         "ab",
         WideString{0xFFFD, 0xFFFD, u'a'}, 3},
        {"digits picked from across the text", u"", 0, 0, 0, 3, true,
         "a1\xC3\xA9"
         "2\xF0\x9F\x98\x80"
         "3b4",
         u"123", 3},
    };
    for (const Case& c : cases) {
        box = GUITextBox();
        box.fontKey = FONT_KEY;
        box.SetFocused(true);
        box.SetText(c.text);
        box.caret = c.caret;
        box.selectionStart = c.selectionStart;
        box.selectionEnd = c.selectionEnd;
        box.maxLength = c.maxLength;
        box.digitsOnly = c.digitsOnly;
        Type(c.typed);
        Tick();
        EXPECT_EQ(c.expected, box.GetText()) << c.name;
        EXPECT_EQ(c.expectedCaret, box.caret) << c.name;
    }
}

TEST_F(TextBoxTest, TextLongerThanMaxLengthIsCutByTheNextUpdateFocusedOrNot) {
    for (bool focused : {false, true}) {
        box.SetFocused(focused);
        box.maxLength = 6;
        box.SetText(u"0123456789");
        Tick();
        EXPECT_EQ(u"012345", box.GetText()) << "focused " << focused;
    }
}

// --- Focus --------------------------------------------------------------------------------

TEST_F(TextBoxTest, ALeftPressMovesTheFocusBeforeTheTicksTextIsTaken) {
    box.SetRect(Rect(100, 100, 200, 30));
    struct Case {
        bool focusedBefore;
        int x;
        bool press;
        bool focusedAfter;
        WideString text;
    };
    for (const Case& c : {Case{true, 50, true, false, u""}, Case{false, 150, true, true, u"k"},
                          Case{true, 299, true, true, u"k"}, Case{true, 300, true, false, u""},
                          Case{false, 150, false, false, u""}, Case{true, 50, false, true, u"k"}}) {
        box.SetText(u"");
        box.SetFocused(c.focusedBefore);
        PointerAt(c.x, 110);
        if (c.press) {
            LeftButton(true);
        }
        Type("k");
        Tick();
        EXPECT_EQ(c.focusedAfter, box.IsFocused()) << c.x << " press " << c.press;
        EXPECT_EQ(c.text, box.GetText()) << c.x << " press " << c.press;
        if (c.press) {
            LeftButton(false);
            Tick();
        }
    }
}

// --- Editing keys -------------------------------------------------------------------------

TEST_F(TextBoxTest, BackspaceErasesTheSelectionOrTheUnitBeforeTheCaret) {
    struct Case {
        const char* name;
        WideString text;
        int caret;
        int selectionStart;
        int selectionEnd;
        WideString expected;
        int expectedCaret;
    };
    const std::vector<Case> cases = {
        {"at 0 without selection", u"abc", 0, 0, 0, u"abc", 0},
        {"at 0 with selection", u"abc", 0, 1, 3, u"a", 1},
        {"before the caret", u"abc", 2, 0, 0, u"ac", 1},
        {"at the end", u"abc", 3, 0, 0, u"ab", 2},
        // The text was shortened under a selection that ran further.
        {"selection past the end", u"ab", 0, 8, 1, u"a", 1},
        {"both ends past the end", u"ab", 2, 5, 9, u"ab", 2},
        {"empty text", u"", 0, 0, 0, u"", 0},
    };
    box.SetFocused(true);
    for (const Case& c : cases) {
        box.SetText(c.text);
        box.caret = c.caret;
        box.selectionStart = c.selectionStart;
        box.selectionEnd = c.selectionEnd;
        Stroke(SDLK_BACKSPACE);
        EXPECT_EQ(c.expected, box.GetText()) << c.name;
        EXPECT_EQ(c.expectedCaret, box.caret) << c.name;
        EXPECT_EQ(box.selectionStart, box.selectionEnd) << c.name;
    }
}

TEST_F(TextBoxTest, ArrowsStopAtBothEndsKeepTheSelectionAndShowTheCaret) {
    box.SetFocused(true);
    box.SetText(u"ab");
    box.caret = 0;
    box.selectionStart = 0;
    box.selectionEnd = 2;
    struct Case {
        SDL_Keycode key;
        int caret;
        bool moves;
    };
    for (const Case& c :
         {Case{SDLK_LEFT, 0, false}, Case{SDLK_RIGHT, 1, true}, Case{SDLK_RIGHT, 2, true},
          Case{SDLK_RIGHT, 2, false}, Case{SDLK_LEFT, 1, true}}) {
        const double lastBlink = Vireo::GetTime();
        box.lastBlink = lastBlink;
        Key(true, c.key);
        Tick();
        EXPECT_EQ(c.caret, box.caret);
        // A move shows the caret at once; a blocked one leaves the cycle alone.
        if (c.moves) {
            EXPECT_GT(Vireo::GetTime() - box.lastBlink, box.blinkInterval) << c.caret;
        } else {
            EXPECT_EQ(lastBlink, box.lastBlink) << c.caret;
        }
        Key(false, c.key);
        Tick();
        EXPECT_EQ(0, box.selectionStart);
        EXPECT_EQ(2, box.selectionEnd);
    }
}

// --- Clipboard shortcuts ------------------------------------------------------------------

TEST_F(TextBoxTest, CtrlAThenCtrlXEmptiesTheBoxIntoTheClipboardAsUtf8) {
    box.SetFocused(true);
    box.SetText(u"Cr\u00E8me");
    Shortcut(SDLK_a);
    EXPECT_EQ(0, box.selectionStart);
    EXPECT_EQ(5, box.selectionEnd);
    EXPECT_EQ(5, box.caret);
    Shortcut(SDLK_x);
    EXPECT_EQ(u"", box.GetText());
    EXPECT_EQ(0, box.caret);
    EXPECT_EQ("Cr\xC3\xA8me", Clipboard());
}

TEST_F(TextBoxTest, CtrlCCopiesOnlyASelectionAndLeavesTheText) {
    box.SetFocused(true);
    box.SetText(u"abcdef");
    ASSERT_EQ(0, SDL_SetClipboardText("before"));
    Shortcut(SDLK_c);
    EXPECT_EQ("before", Clipboard()) << "nothing selected, nothing copied";

    box.selectionStart = 4;
    box.selectionEnd = 1;
    Shortcut(SDLK_c);
    EXPECT_EQ("bcd", Clipboard());
    EXPECT_EQ(u"abcdef", box.GetText());

    // Without Ctrl the letters are plain keys.
    box.selectionStart = 0;
    box.selectionEnd = 6;
    Stroke(SDLK_x);
    EXPECT_EQ(u"abcdef", box.GetText());
    EXPECT_EQ("bcd", Clipboard());
}

TEST_F(TextBoxTest, HeldCtrlXCutsOnceThenFindsNothingSelected) {
    box.SetFocused(true);
    box.SetText(u"abcd");
    box.selectionStart = 1;
    box.selectionEnd = 3;
    Key(true, SDLK_RCTRL);
    Key(true, SDLK_x);
    Tick();
    EXPECT_EQ(u"ad", box.GetText());
    EXPECT_EQ("bc", Clipboard());
    ASSERT_EQ(0, SDL_SetClipboardText("elsewhere"));
    Tick();
    EXPECT_EQ(u"ad", box.GetText());
    EXPECT_EQ("elsewhere", Clipboard());
}

TEST_F(TextBoxTest, ShortcutsWaitForTheFocus) {
    box.SetText(u"abc");
    Shortcut(SDLK_a);
    EXPECT_EQ(box.selectionStart, box.selectionEnd);
}

// --- Characters outside the Basic Multilingual Plane ---------------------------------------

TEST_F(TextBoxTest, AHalvedSurrogatePairSurvivesBackspaceCopyCutAndDraw) {
    UseFreshTarget(220, 40);
    box.SetFocused(true);
    box.SetText(u"ab");
    box.caret = 2;
    ASSERT_EQ(0, SDL_SetClipboardText(GRINNING_FACE));
    Key(true, SDLK_LCTRL);
    Key(true, SDLK_v);
    Key(false, SDLK_v);
    Key(false, SDLK_LCTRL);
    Tick();
    ASSERT_EQ((WideString{u'a', u'b', 0xD83D, 0xDE00}), box.GetText());
    EXPECT_EQ(4, box.caret);

    Stroke(SDLK_BACKSPACE);
    ASSERT_EQ((WideString{u'a', u'b', 0xD83D}), box.GetText());
    Draw();

    Shortcut(SDLK_a);
    Shortcut(SDLK_c);
    EXPECT_EQ(std::string("ab") + REPLACEMENT_CHARACTER, Clipboard());
    Draw();

    // A cut that starts between the halves of a pair.
    box.SetText(WideString{u'x', 0xD83D, 0xDE00});
    box.selectionStart = 0;
    box.selectionEnd = 2;
    Shortcut(SDLK_x);
    EXPECT_EQ((WideString{0xDE00}), box.GetText());
    EXPECT_EQ(std::string("x") + REPLACEMENT_CHARACTER, Clipboard());
    Draw();
    EXPECT_EQ(WHITE, PixelAt(100, 15));
}

TEST_F(TextBoxTest, MaxLengthCountsUtf16UnitsAndNeverSplitsAPair) {
    box.SetFocused(true);
    box.maxLength = 3;
    box.SetText(u"ab");
    box.caret = 2;
    Type(GRINNING_FACE);
    Tick();
    EXPECT_EQ(u"ab", box.GetText()) << "one unit of room does not take half a pair";
    box.maxLength = 4;
    Type(GRINNING_FACE);
    Tick();
    EXPECT_EQ((WideString{u'a', u'b', 0xD83D, 0xDE00}), box.GetText());
    Shortcut(SDLK_a);
    Shortcut(SDLK_c);
    EXPECT_EQ(std::string("ab") + GRINNING_FACE, Clipboard());
}

// --- Mouse --------------------------------------------------------------------------------

class TextBoxMouseTest : public TextBoxTest {
protected:
    void SetUp() override {
        TextBoxTest::SetUp();
        box.SetRect(Rect(100, 100, 200, 30));
        box.SetText(u"Hello");
        box.Update(*engine);
        // Placement measures from the origin of the latest draw.
        Draw();
        origin = box.textOrigin;
    }
    Rect origin;
};

TEST_F(TextBoxMouseTest, AClickPutsTheCaretWhereTheTextSaysWithNothingSelected) {
    ASSERT_EQ(Rect(109, 115 - font->lineHeight / 2, 0, 0), origin);
    // The lowest row of the box must lie below the text's row for the "below" case.
    ASSERT_LT(origin.y + font->lineHeight, 129);
    const int widthOfH = font->GetTextSize(u"H").w;
    const int widthOfHello = font->GetTextSize(u"Hello").w;
    const int row = origin.y + font->lineHeight / 2;
    struct Case {
        const char* name;
        int x;
        int y;
        int caret;
    };
    for (const Case& c : {Case{"on the second letter", origin.x + widthOfH + 1, row, 1},
                          Case{"on the first letter", origin.x + 1, row, 0},
                          Case{"right of the text", origin.x + widthOfHello + 20, row, 5},
                          Case{"left of the origin on the row", 102, row, 0},
                          Case{"left of the origin below the row", 102, 129, 5}}) {
        box.caret = 3;
        box.lastBlink = Vireo::GetTime();
        ClickAt(c.x, c.y);
        EXPECT_TRUE(box.IsFocused()) << c.name;
        EXPECT_EQ(c.caret, box.caret) << c.name;
        EXPECT_EQ(c.caret, box.selectionStart) << c.name;
        EXPECT_EQ(c.caret, box.selectionEnd) << c.name;
        EXPECT_GT(Vireo::GetTime() - box.lastBlink, box.blinkInterval) << c.name;
    }
}

TEST_F(TextBoxMouseTest, DraggingSelectsFromThePressEvenOutsideTheBox) {
    const int row = origin.y + font->lineHeight / 2;
    PointerAt(origin.x + font->GetTextSize(u"H").w + 1, row);
    LeftButton(true);
    Tick();
    PointerAt(origin.x + font->GetTextSize(u"Hel").w + 1, row);
    Tick();
    EXPECT_EQ(1, box.selectionStart);
    EXPECT_EQ(3, box.selectionEnd);
    EXPECT_EQ(3, box.caret);
    // Below the box: off the text's row, which means the end.
    PointerAt(origin.x, 200);
    Tick();
    EXPECT_EQ(1, box.selectionStart);
    EXPECT_EQ(5, box.selectionEnd);
    LeftButton(false);
    Tick();
    PointerAt(origin.x, row);
    Tick();
    EXPECT_EQ(5, box.selectionEnd) << "released: the selection stays";
    Type("J");
    Tick();
    EXPECT_EQ(u"HJ", box.GetText());
}

// --- Drawing ------------------------------------------------------------------------------

class TextBoxDrawTest : public TextBoxTest {
protected:
    void SetUp() override {
        TextBoxTest::SetUp();
        UseFreshTarget(220, 40);
        box.SetRect(Rect(0, 0, 200, 30));
        box.Update(*engine);
        Draw();
        caretX = box.textOrigin.x;
        caretY = box.textOrigin.y + font->lineHeight / 2;
    }
    int caretX = 0;
    int caretY = 0;
};

TEST_F(TextBoxDrawTest, TheCaretBlinksOnTheTimerAndOnlyInAFocusedBox) {
    // A long period, so that a slow machine cannot move the clock into the next phase.
    box.blinkInterval = 100.0;
    struct Case {
        const char* name;
        bool focused;
        double age;  // In intervals since lastBlink.
        bool shown;
        bool restarts;
    };
    for (const Case& c :
         {Case{"hidden half", true, 0.5, false, false}, Case{"shown half", true, 1.5, true, false},
          Case{"past the period", true, 2.5, true, true},
          Case{"unfocused", false, 1.5, false, false},
          Case{"unfocused past the period", false, 2.5, false, false}}) {
        box.SetFocused(c.focused);
        const double before = Vireo::GetTime();
        box.lastBlink = before - c.age * box.blinkInterval;
        const double lastBlink = box.lastBlink;
        Draw();
        EXPECT_EQ(c.shown ? BLACK : WHITE, PixelAt(caretX, caretY)) << c.name;
        if (c.restarts) {
            EXPECT_GE(box.lastBlink, before) << c.name;
        } else {
            EXPECT_EQ(lastBlink, box.lastBlink) << c.name;
        }
    }
    // The new cycle starts hidden.
    box.SetFocused(true);
    box.lastBlink = Vireo::GetTime() - 2.5 * box.blinkInterval;
    Draw();
    Draw();
    EXPECT_EQ(WHITE, PixelAt(caretX, caretY));
}

TEST_F(TextBoxDrawTest, AClickShowsTheCaretAtOnce) {
    EXPECT_DOUBLE_EQ(0.53, box.blinkInterval);
    box.lastBlink = Vireo::GetTime();
    ClickAt(50, 10);
    Draw();
    EXPECT_EQ(BLACK, PixelAt(caretX, caretY));
}

TEST_F(TextBoxDrawTest, TheSelectionIsHighlightedOnlyWhileFocused) {
    box.SetText(u"Hello");
    box.selectionStart = 4;
    box.selectionEnd = 1;
    // Keep the caret out of the way.
    box.lastBlink = Vireo::GetTime();
    box.blinkInterval = 100.0;
    const int left = caretX + font->GetTextSize(u"H").w;
    const int right = caretX + font->GetTextSize(u"Hell").w;
    // Beneath the glyphs' ink, at the foot of the row.
    const int y = box.textOrigin.y + font->lineHeight - 1;
    struct Case {
        bool focused;
        Color inside;
    };
    for (const Case& c : {Case{true, HIGHLIGHT}, Case{false, WHITE}}) {
        box.SetFocused(c.focused);
        Draw();
        EXPECT_EQ(c.inside, PixelAt(left + 1, y)) << "focused " << c.focused;
        EXPECT_EQ(c.inside, PixelAt(right - 1, y)) << "focused " << c.focused;
        EXPECT_EQ(WHITE, PixelAt(left - 2, y)) << "focused " << c.focused;
        EXPECT_EQ(WHITE, PixelAt(right + 2, y)) << "focused " << c.focused;
    }
    // A selection left beyond a shortened text is drawn up to the text's end only.
    box.SetFocused(true);
    box.SetText(u"He");
    Draw();
    EXPECT_EQ(HIGHLIGHT, PixelAt(left + 1, y));
    EXPECT_EQ(WHITE, PixelAt(right - 1, y));
}

TEST_F(TextBoxDrawTest, DrawsInWindowCoordinatesAndRestoresColourAndCamera) {
    box.SetText(u"Hello");
    display->useCamera = true;
    display->camera.x = 40;
    display->camera.y = 40;
    display->SetRenderColor(Color(10, 20, 30));
    Draw();
    EXPECT_EQ(BLACK, PixelAt(0, 0)) << "outline";
    EXPECT_EQ(BLACK, PixelAt(199, 29)) << "outline";
    EXPECT_EQ(WHITE, PixelAt(150, 15)) << "fill";
    EXPECT_EQ(Color(0, 0, 0, 0), PixelAt(210, 15)) << "outside the box";
    int inked = 0;
    const int textWidth = font->GetTextSize(u"Hello").w;
    for (int y = box.textOrigin.y; y < box.textOrigin.y + font->lineHeight; ++y) {
        for (int x = box.textOrigin.x; x < box.textOrigin.x + textWidth; ++x) {
            const Color pixel = PixelAt(x, y);
            inked += pixel.r < 100 && pixel.r == pixel.g && pixel.g == pixel.b ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 20) << "the text in black";
    EXPECT_TRUE(display->useCamera);
    EXPECT_EQ(Color(10, 20, 30), display->color);
    EXPECT_TRUE(display->colorStack.empty());
}

// --- Missing font -------------------------------------------------------------------------

TEST_F(TextBoxTest, AMissingFontLogsTwoLinesDrawsNothingAndStillTakesText) {
    UseFreshTarget(220, 40);
    box.fontKey = 7;
    box.SetRect(Rect(0, 0, 200, 30));
    box.SetText(u"abc");
    box.caret = 3;
    display->useCamera = true;
    // The font manager reports each failed lookup; only the box's own lines are checked.
    ClickAt(20, 10);
    EXPECT_TRUE(box.IsFocused());
    EXPECT_EQ(3, box.caret) << "no placement without the font";
    Type("d");
    Tick();
    EXPECT_EQ(u"abcd", box.GetText());
    Shortcut(SDLK_a);
    Shortcut(SDLK_x);
    EXPECT_EQ(u"", box.GetText());
    EXPECT_EQ("abcd", Clipboard());

    std::vector<std::string> boxLines;
    for (const std::string& line : Draw()) {
        const std::string location = " GUITextBox::Draw() Vireo/GUITextbox.cpp line ";
        if (line.find(location) != std::string::npos) {
            boxLines.push_back(line.substr(0, line.find(location)));
        }
    }
    EXPECT_EQ((std::vector<std::string>{
                  "[ERROR] Couldn't use font in textbox, Font key: 7",
                  "[ERROR] It's probably not loaded with that key and size combination!"}),
              boxLines);
    EXPECT_EQ(Color(0, 0, 0, 0), PixelAt(0, 0));
    EXPECT_EQ(Color(0, 0, 0, 0), PixelAt(100, 15));
    EXPECT_TRUE(display->useCamera);
}

}  // namespace
