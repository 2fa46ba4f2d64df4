/*
 * Lets the designer edit a map's darkness switch and light values in widgets of its own, apart
 * from the map. Fill copies the map's settings in, Update handles a tick of input, and Confirm
 * builds new settings from the widgets, hands them to the world and records the change in the
 * editor's history. Cancelling just closes the dialog. The confirm and cancel buttons belong to
 * the editor. Update also places the widgets, and Draw uses those places, so a tick's Update has
 * to come before its Draw.
 */
#include "Tessaly/Editor/ConfigureDialog.h"

#include <algorithm>
#include <cstdio>   // Required for: std::snprintf()
#include <cstdlib>  // Required for: std::strtof()

#include "Tessaly/Editor/MapCreator.h"
#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/UI/DialogPanel.h"
#include "Tessaly/World/World.h"
#include "Vireo/CameraOff.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"
#include "Vireo/Translation.h"

namespace Tessaly {

using Vireo::Color;
using Vireo::Rect;
using Vireo::WideString;

namespace {

using AssetKeys::SMALL_FONT;

constexpr unsigned FIELD_LENGTH = 6;
constexpr int LABEL_GAP = 10;
// Reaches 160 pixels either side of the window's middle. The rows from -140 to -20 and the buttons
// at +110 are placed by hand to fit, so a new height means moving them too.
constexpr int CONFIGURE_PANEL_HEIGHT = 320;
// Between a label and the panel's edge.
constexpr int PANEL_MARGIN = 12;
// Left of the darkness switch and the three fields, top to bottom.
constexpr const char* LABELS[] = {
    Vireo::TrMark("Darkness Enabled:"), Vireo::TrMark("Default Light Level:"),
    Vireo::TrMark("Light Decay Rate:"), Vireo::TrMark("Light Worth:")};

struct ToggleLook {
    Color background;
    Color hover;
};
const ToggleLook ENABLED_LOOK{DialogLook::CHOSEN_COLOR, Color(0, 110, 190)};
const ToggleLook DISABLED_LOOK{DialogLook::WHITE, DialogLook::HOVER_COLOR};

// "%f": six digits after the point, which the field's length then cuts to what fits.
WideString FieldText(float value) {
    // The largest float has 39 digits before the point; with a sign, the point, six decimals and
    // the terminator that makes 48 characters, so 64 hold every finite value.
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return Vireo::Utf8ToWide(text);
}

}  // namespace

ConfigureDialog::ConfigureDialog() {
    for (Vireo::GUITextBox* box : {&lightLevelBox, &decayRateBox, &lightWorthBox}) {
        box->fontKey = SMALL_FONT;
        // Set before Fill puts text in: 1.5 is formatted as "1.500000" and held as "1.5000".
        box->maxLength = FIELD_LENGTH;
    }
    darknessToggle.fontKey = SMALL_FONT;
}

// Emptied fields would read as 0, so Fill has to run again before the next Confirm. The darkness
// switch is left as it was, for Fill to set.
void ConfigureDialog::Clear() {
    for (Vireo::GUITextBox* box : {&lightLevelBox, &decayRateBox, &lightWorthBox}) {
        box->SetFocused(false);
        box->SetText(u"");
    }
}

// Keeps the flag, caption and colours in step, so the switch should be changed through here. The
// constructor sets neither caption nor colours; the first Fill does.
void ConfigureDialog::ShowDarkness(bool enabled) {
    darknessShown = enabled;
    const ToggleLook& look = enabled ? ENABLED_LOOK : DISABLED_LOOK;
    darknessToggle.SetText(Vireo::Tr(enabled ? ENABLED : DISABLED));
    darknessToggle.backgroundColor = look.background;
    darknessToggle.backgroundHoverColor = look.hover;
    darknessToggle.backgroundClickColor = look.hover;
}

void ConfigureDialog::Fill(const World& world) {
    const LightSettings& settings = world.lightSettings;
    lightLevelBox.SetText(FieldText(settings.defaultLightLevel));
    decayRateBox.SetText(FieldText(settings.lightDecayRate));
    lightWorthBox.SetText(FieldText(settings.lightWorth));
    ShowDarkness(settings.darknessEnabled);
}

// "-1.2.3a" becomes "1.23": the sign, the second point and the letter go, and the digits around
// them close up.
WideString ConfigureDialog::FilterDecimal(const WideString& text) {
    WideString kept;
    bool pointSeen = false;
    for (const char16_t c : text) {
        if (c >= u'0' && c <= u'9') {
            kept += c;
        } else if (c == u'.' && !pointSeen) {
            kept += c;
            pointSeen = true;
        }
    }
    return kept;
}

float ConfigureDialog::DecimalValue(const WideString& text) {
    // strtof reads "5." and ".5", and gives 0 for a text without digits, a lone point
    // included. Not filtered first: a hidden field still holds the text the map gave it, whose
    // sign must survive a confirm.
    const std::string digits = Vireo::WideToUtf8(text);
    return std::strtof(digits.c_str(), nullptr);
}

void ConfigureDialog::UpdateFields(Vireo::Engine& engine) {
    const int halfWidth = engine.display->GetWindowWidth() / 2;
    const int halfHeight = engine.display->GetWindowHeight() / 2;
    const struct {
        Vireo::GUITextBox* box;
        int top;
    } fields[] = {{&lightLevelBox, halfHeight - 100},
                  {&decayRateBox, halfHeight - 60},
                  {&lightWorthBox, halfHeight - 20}};
    for (const auto& field : fields) {
        field.box->SetRect(Rect(halfWidth, field.top, 125, 25));
        field.box->Update(engine);
        // Filtered right after the box took its input, so a stray character is gone before the
        // dialog is drawn or confirmed in the same tick.
        field.box->SetText(FilterDecimal(field.box->GetText()));
    }
}

// Builds the settings from nothing but the widgets. A member added to LightSettings needs a line
// here, or Confirm would not carry over the map's value for it.
LightSettings ConfigureDialog::Shown() const {
    LightSettings shown;
    shown.defaultLightLevel = DecimalValue(lightLevelBox.GetText());
    shown.lightDecayRate = DecimalValue(decayRateBox.GetText());
    shown.lightWorth = DecimalValue(lightWorthBox.GetText());
    shown.darknessEnabled = darknessShown;
    return shown;
}

void ConfigureDialog::Confirm(MapCreator& editor) {
    World& world = editor.world;
    // A copy, taken before the world changes, since the history needs both sides.
    const LightSettings before = world.lightSettings;
    world.SetLightSettings(Shown());
    // Records what the world holds after the call, not what the dialog asked for, so the history
    // matches the map.
    editor.history.RecordConfigure(before, world.lightSettings);
    // Comes last because closing the dialogs empties the fields, and Shown would then read zeros.
    editor.CloseDialogs();
}

void ConfigureDialog::MoveFocusOnTab(const Vireo::Engine& engine) {
    if (!engine.keyboard.IsKeyPressed(SDLK_TAB)) {
        return;
    }
    // The order of the fields from top to bottom; the remainder takes Tab from the last back to
    // the first. With no field focused, Tab does nothing.
    Vireo::GUITextBox* order[] = {&lightLevelBox, &decayRateBox, &lightWorthBox};
    for (int i = 0; i < 3; ++i) {
        if (order[i]->IsFocused()) {
            order[i]->SetFocused(false);
            order[(i + 1) % 3]->SetFocused(true);
            // Without this return the loop would meet the newly focused field next and pass the
            // focus on, all the way round to the first field.
            return;
        }
    }
}

void ConfigureDialog::Update(MapCreator& editor, Vireo::Engine& engine) {
    const int halfWidth = engine.display->GetWindowWidth() / 2;
    const int halfHeight = engine.display->GetWindowHeight() / 2;
    editor.confirmButton.SetText(Vireo::Tr("Confirm"));
    editor.confirmButton.SetRect(LeftButtonRect(halfWidth, halfHeight + 110));
    editor.confirmButton.Update(engine);
    editor.cancelButton.SetRect(RightButtonRect(halfWidth, halfHeight + 110));
    editor.cancelButton.Update(engine);
    // The switch is handled before the fields, so a click that turns darkness on also places them
    // in the same tick, ahead of Draw.
    darknessToggle.SetRect(Rect(halfWidth, halfHeight - 140, 125, 25));
    darknessToggle.Update(engine);
    if (darknessToggle.hovered && engine.mouse.IsButtonPressed(SDL_BUTTON_LEFT)) {
        ShowDarkness(!darknessShown);
    }
    // Hidden fields take no input and keep their text.
    if (DarknessShown()) {
        UpdateFields(engine);
    }
    if (IsActivated(editor.confirmButton, engine)) {
        Confirm(editor);
    }
    if (IsActivated(editor.cancelButton, engine)) {
        editor.CloseDialogs();
    }
    // Runs after the fields' own update, so a newly focused field takes its first input on the
    // next tick.
    MoveFocusOnTab(engine);
}

// Wide enough for the longest label left of the centre line, where the fields start: a
// translation's labels run longer than the English ones the panel was drawn for.
Rect ConfigureDialog::PanelRect(Vireo::Engine& engine) const {
    const int halfWidth = engine.display->GetWindowWidth() / 2;
    const int halfHeight = engine.display->GetWindowHeight() / 2;
    int halfPanel = DialogLook::PANEL_WIDTH / 2;
    if (const Vireo::Font* font = engine.fonts.PeekFont(SMALL_FONT)) {
        // Measures the hidden fields' labels as well, so the panel keeps its width when darkness
        // is switched. A label 150 pixels wide needs 150 + 10 + 12 = 172 on its side, and the
        // panel grows to 344 to stay centred.
        for (const char* label : LABELS) {
            halfPanel = std::max(halfPanel,
                                 font->GetTextSize(Vireo::Tr(label)).w + LABEL_GAP + PANEL_MARGIN);
        }
    }
    return Rect(halfWidth - halfPanel, halfHeight - CONFIGURE_PANEL_HEIGHT / 2, 2 * halfPanel,
                CONFIGURE_PANEL_HEIGHT);
}

void ConfigureDialog::DrawLabels(Vireo::Engine& engine) {
    Vireo::Font* font = engine.fonts.PeekFont(SMALL_FONT);
    if (font == nullptr) {
        return;
    }
    Vireo::Display& display = *engine.display;
    const Vireo::CameraOff windowPixels(display);
    const auto label = [&](const Vireo::WideString& text, const Rect& widget) {
        const Rect at(widget.x - LABEL_GAP, widget.y + (widget.h - font->lineHeight) / 2, 0, 0);
        display.DrawText(font, text, at, DialogLook::INK_COLOR, Vireo::ALIGN_RIGHT);
    };
    label(Vireo::Tr(LABELS[0]), darknessToggle.position);
    if (DarknessShown()) {
        label(Vireo::Tr(LABELS[1]), lightLevelBox.position);
        label(Vireo::Tr(LABELS[2]), decayRateBox.position);
        label(Vireo::Tr(LABELS[3]), lightWorthBox.position);
    }
}

void ConfigureDialog::Draw(MapCreator& editor, Vireo::Engine& engine) {
    // The panel goes first, as the labels and widgets are painted over it.
    DrawPanel(*engine.display, PanelRect(engine));
    DrawLabels(engine);
    editor.confirmButton.Draw(engine);
    editor.cancelButton.Draw(engine);
    darknessToggle.Draw(engine);
    if (DarknessShown()) {
        lightLevelBox.Draw(engine);
        decayRateBox.Draw(engine);
        lightWorthBox.Draw(engine);
    }
}

}  // namespace Tessaly
