/*
 * Lays out, draws and reads one row: a label, then two buttons, each followed by a small text of
 * its record. Build fills those texts and keeps the day and the run length that Choice later turns
 * into a level. Place measures the texts and takes the button sizes as they stand, so it has to
 * follow both Build and an Update; Draw then uses the label position Place stored.
 */
#include "Tessaly/Menus/GeneratedRow.h"

#include "Tessaly/Files/Progress.h"
#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/UI/ButtonStyle.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/TextConversion.h"
#include "Vireo/Translation.h"

namespace Tessaly {

namespace {

using AssetKeys::LARGE_FONT;
using AssetKeys::SMALL_FONT;

constexpr int LABEL_GAP = 30;
constexpr int DETAIL_GAP = 10;
constexpr int BUTTON_GAP = 40;
// The small font's buttons sit level with the large label's text.
constexpr int BUTTON_DROP = 8;
// The records beside the buttons, in the tiles' record colour: read, not pressed.
const Vireo::Color DETAIL_COLOR(255, 205, 130, 255);

// A font that PeekFont does not return counts as width 0, so the row is only laid out tighter
// until a later Place can measure it.
int TextWidth(const Vireo::Engine& engine, std::uint32_t fontKey, const Vireo::WideString& text) {
    const Vireo::Font* font = engine.fonts.PeekFont(fontKey);
    return font != nullptr ? font->GetTextSize(text).w : 0;
}

}  // namespace

GeneratedRow::GeneratedRow() {
    // The pairs hold pointers, so the loop styles the members themselves and not copies.
    for (auto [button, caption] : {std::pair{&dailyButton, Vireo::Tr("Daily level")},
                                   std::pair{&endlessButton, Vireo::Tr("Endless")}}) {
        StyleCaptionButton(*button, caption);
        button->fontKey = SMALL_FONT;
        button->autoSize = true;
    }
}

void GeneratedRow::Build(const Progress& progress, const CalendarDate& today) {
    day = today;
    // No record under today's date text gives null, shown as "new today".
    const DailyRecord* best = progress.generated.Daily(DateText(today));
    dailyDetail = best != nullptr ? Vireo::TrCount("best %d tick today", "best %d ticks today",
                                                   best->fewestTicks)
                                  : Vireo::Tr("new today");
    runLength = progress.generated.endlessRun;
    // Translators: the levels passed in a row in the run in play, then the longest run.
    endlessDetail =
        Vireo::TrFill("run %s, best %s",
                      {std::to_string(runLength), std::to_string(progress.generated.endlessBest)});
}

void GeneratedRow::Place(const Vireo::Engine& engine, int left, int rowTop) {
    top = rowTop;
    labelLeft = left;
    // With left 60 and a label 150 wide, the first button starts at 60 + 150 + 30 = 240. If it is
    // 100 wide and its detail 80, the second starts at 240 + 100 + 10 + 80 + 40 = 470.
    int x = left + TextWidth(engine, LARGE_FONT, Vireo::Tr("Generated")) + LABEL_GAP;
    for (auto [button, detail] :
         {std::pair{&dailyButton, &dailyDetail}, std::pair{&endlessButton, &endlessDetail}}) {
        button->SetRect(Vireo::Rect(x, top + BUTTON_DROP, button->position.w, button->position.h));
        x += button->position.w + DETAIL_GAP + TextWidth(engine, SMALL_FONT, *detail) + BUTTON_GAP;
    }
}

void GeneratedRow::Update(Vireo::Engine& engine) {
    dailyButton.Update(engine);
    endlessButton.Update(engine);
}

void GeneratedRow::SetEnabled(bool enabled) {
    dailyButton.enabled = enabled;
    endlessButton.enabled = enabled;
}

std::vector<Vireo::GUIButton*> GeneratedRow::Buttons() {
    return {&dailyButton, &endlessButton};
}

// Reads the clicked flags, so it belongs after Update. The day is the one Build was given, even if
// midnight has passed since, which keeps the level in step with the record shown.
std::optional<GeneratedLevel> GeneratedRow::Choice() const {
    if (dailyButton.clicked) {
        return GeneratedLevel::Daily(day);
    }
    if (endlessButton.clicked) {
        return GeneratedLevel::Endless(runLength, GeneratedLevel::RandomSeed());
    }
    return std::nullopt;
}

void GeneratedRow::Draw(Vireo::Engine& engine) {
    Vireo::Display& display = *engine.display;
    display.DrawText(engine.fonts.GetFont(LARGE_FONT), Vireo::Tr("Generated"),
                     Vireo::Rect(labelLeft, top, 0, 0), CAPTION_COLOR, Vireo::ALIGN_LEFT);
    Vireo::Font* small = engine.fonts.GetFont(SMALL_FONT);
    for (auto [button, detail] :
         {std::pair{&dailyButton, &dailyDetail}, std::pair{&endlessButton, &endlessDetail}}) {
        button->Draw(engine);
        const Vireo::Rect& box = button->position;
        // The same DETAIL_GAP as in Place, which reserved the room for this text before the next
        // button.
        display.DrawText(small, *detail, Vireo::Rect(box.x + box.w + DETAIL_GAP, box.y, 0, 0),
                         DETAIL_COLOR, Vireo::ALIGN_LEFT);
    }
}

}  // namespace Tessaly
