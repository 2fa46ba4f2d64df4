#pragma once

#include <string>
#include <vector>

#include "Vireo/Color.h"
#include "Vireo/Rect.h"
#include "Vireo/SdlRect.h"
#include "Vireo/TextConversion.h"
#include "Vireo/WindowMode.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Vireo {

class Font;
class LayoutRecord;
class Texture;

constexpr int ALIGN_LEFT = 0;
constexpr int ALIGN_CENTER = 1;
constexpr int ALIGN_RIGHT = 2;

// The window, its renderer and the engine's drawing state: the camera that maps world pixels
// to the window, the current draw colour with a stack to save and restore it, and the last
// known window size. Users draw rectangles and lines on renderer directly, in the current
// colour; textures and text go through DrawTexture and DrawText.
class Display {
public:
    Display() = default;
    // Destroys the renderer, then the window. Every texture made with the renderer must be gone.
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Opens the centred window (1024 x 768 windowed unless mode says otherwise) and its
    // renderer, writing the system report into the log. False (logged) when either cannot be
    // created.
    bool Create2D(const std::string& title, const WindowMode& mode = WindowMode());

    // Fills the window with the current draw colour.
    void Clear();

    // Stores the colour, also before there is a renderer, and hands it to the renderer.
    void SetRenderColor(const Color& newColor);
    void SetRenderColor(int red, int green, int blue);
    void SetRenderColor(int red, int green, int blue, int alpha);
    // Bracket every temporary colour: push, set, draw, pop.
    void PushRenderColor();
    void PopRenderColor();

    // Fills, or outlines, rect in window pixels (no camera) in the colour given; the current
    // colour is kept.
    void FillRect(const Rect& rect, const Color& fillColor);
    void OutlineRect(const Rect& rect, const Color& lineColor);

    // Stretches the whole texture over rect, shifted by the camera while useCamera is on.
    // A null texture draws nothing: its registry has already logged why.
    void DrawTexture(Texture* texture, Rect rect);

    // Draws text from the font's atlas, tinted with color's red, green and blue, its first line's
    // top at position.y and aligned on position.x. Characters without a glyph are skipped.
    void DrawText(Font* font, const WideString& text, const Rect& position, const Color& color,
                  int align);

    // A panel that texts are drawn over, for the layout record (nothing without one).
    void NotePanel(const Rect& panel);

    // The window's current size, read into windowWidth / windowHeight.
    int& GetWindowWidth();
    int& GetWindowHeight();

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // x, y: the world position at the window's top-left corner; w, h: the window size.
    Rect camera{0, 0, 1024, 768};
    int windowWidth = 0;
    int windowHeight = 0;
    bool useCamera = true;
    std::vector<Color> colorStack;
    Color color{0, 0, 0, 255};
    // A full-window rectangle for screens to fill and draw with; the Display never touches it.
    Rect screenRect;
    // Where the texts drawn go on record, for a test; null, recording nothing, in the game.
    LayoutRecord* layoutRecord = nullptr;
    // The box of the widget whose caption is being drawn, set by the widget around its
    // DrawText, for the record.
    const Rect* captionOwner = nullptr;

private:
    // Pushes drawColor, has draw (SDL_RenderFillRect or SDL_RenderDrawRect) draw rect, pops.
    void DrawInColor(const Rect& rect, const Color& drawColor,
                     int (*draw)(SDL_Renderer*, const SDL_Rect*));
};

// Saves the window as "screenshots/screenshot-<date>-<n>.png" with the first free n. Called by
// the main loop when F2 goes down, before the tick draws, so it saves the frame last presented.
// Every outcome is logged; nothing is returned.
void CreateScreenshot2D(Display& display);

// The first "screenshots/screenshot-<date>-<n>.png", n from 1 up, that does not exist.
std::string MakeScreenshotFileName();

}  // namespace Vireo
