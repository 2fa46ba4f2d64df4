#include "Tessaly/UI/QuestionPanel.h"

#include <algorithm>

#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/UI/DialogPanel.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/Font.h"

namespace Tessaly {

using Vireo::Rect;

namespace {

// Space between the buttons of the row, and around a question that widens the panel.
constexpr int BUTTON_GAP = 15;
constexpr int TEXT_MARGIN = 20;
// A caption longer than a plain button's width ("Back to the editor") gets a wider button.
constexpr int CAPTION_MARGIN = 16;

}  // namespace

QuestionPanel::QuestionPanel(std::initializer_list<Vireo::WideString> captions) {
    for (const Vireo::WideString& caption : captions) {
        Vireo::GUIButton button;
        button.SetText(caption);
        button.fontKey = AssetKeys::SMALL_FONT;
        answers.push_back(button);
    }
}

int QuestionPanel::PanelWidth(Vireo::Engine& engine) const {
    const Vireo::Font* font = engine.fonts.GetFont(AssetKeys::SMALL_FONT);
    const int textWidth = font == nullptr ? 0 : font->GetTextSize(question).w;
    return std::max(DialogLook::PANEL_WIDTH, textWidth + 2 * TEXT_MARGIN);
}

// Centred as a row under the question, each button as wide as its caption needs.
void QuestionPanel::PlaceButtons(Vireo::Engine& engine) {
    const Vireo::Font* font = engine.fonts.GetFont(AssetKeys::SMALL_FONT);
    std::vector<int> widths;
    int rowWidth = 0;
    for (const Vireo::GUIButton& button : answers) {
        const int captionWidth = font == nullptr ? 0 : font->GetTextSize(button.GetText()).w;
        widths.push_back(std::max(DialogLook::BUTTON_WIDTH, captionWidth + CAPTION_MARGIN));
        rowWidth += widths.back();
    }
    rowWidth += BUTTON_GAP * static_cast<int>(answers.size() > 0 ? answers.size() - 1 : 0);
    const int halfWidth = engine.display->GetWindowWidth() / 2;
    const int top = engine.display->GetWindowHeight() / 2 + 20;
    int left = halfWidth - rowWidth / 2;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        answers[i].SetRect(Rect(left, top, widths[i], DialogLook::BUTTON_HEIGHT));
        left += widths[i] + BUTTON_GAP;
    }
}

std::optional<std::size_t> QuestionPanel::Update(Vireo::Engine& engine) {
    PlaceButtons(engine);
    placed = true;
    for (Vireo::GUIButton& button : answers) {
        button.Update(engine);
    }
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (IsActivated(answers[i], engine)) {
            return i;
        }
    }
    return std::nullopt;
}

void QuestionPanel::Draw(Vireo::Engine& engine) {
    Vireo::Display& display = *engine.display;
    const int halfWidth = display.GetWindowWidth() / 2;
    const int halfHeight = display.GetWindowHeight() / 2;
    const int width = PanelWidth(engine);
    DrawPanel(display, Rect(halfWidth - width / 2, halfHeight - DialogLook::SHORT_PANEL_HEIGHT / 2,
                            width, DialogLook::SHORT_PANEL_HEIGHT));
    DrawQuestion(engine, question, halfWidth, halfHeight - 40);
    // A question asked during this tick's update is drawn before an Update has placed its
    // buttons; the next tick, drawn anyway after the input that asked, shows them.
    if (!placed) {
        return;
    }
    for (Vireo::GUIButton& button : answers) {
        button.Draw(engine);
    }
}

}  // namespace Tessaly
