#pragma once

#include "Vireo/GUIButton.h"
#include "Vireo/GUITextbox.h"
#include "Vireo/TextConversion.h"
#include "Vireo/Translation.h"

namespace Vireo {
class Engine;
}

namespace Tessaly {

class MapCreator;
class World;
struct LightSettings;

// The editor's configure dialog: the map's darkness switch and, while darkness is on, its
// three light settings (start level, loss per tick, worth of a pick-up) as decimal fields.
// The map changes only on Confirm.
class ConfigureDialog {
public:
    ConfigureDialog();

    // Fills the widgets from the map. Called when the dialog opens.
    void Fill(const World& world);

    // One tick while the editor's configure dialog is open.
    void Update(MapCreator& editor, Vireo::Engine& engine);

    void Draw(MapCreator& editor, Vireo::Engine& engine);

    // Empties and unfocuses the three fields. Called when dialogs close.
    void Clear();

    // The darkness switch as it stands in the dialog, which the map takes on Confirm.
    bool DarknessShown() const { return darknessShown; }

    // Digits and the first decimal point, in order; everything else goes.
    static Vireo::WideString FilterDecimal(const Vireo::WideString& text);

    // A field's text as a decimal number: empty, or a lone point, counts as 0.
    static float DecimalValue(const Vireo::WideString& text);

    static constexpr const char* ENABLED = Vireo::TrMark("Enabled");
    static constexpr const char* DISABLED = Vireo::TrMark("Disabled");

    Vireo::GUITextBox lightLevelBox;
    Vireo::GUITextBox decayRateBox;
    Vireo::GUITextBox lightWorthBox;
    Vireo::GUIButton darknessToggle;

private:
    // Off, with the fields hidden, until Fill shows the map's.
    bool darknessShown = false;

    void ShowDarkness(bool enabled);
    void UpdateFields(Vireo::Engine& engine);
    void Confirm(MapCreator& editor);
    // The settings the dialog shows; fields hidden with the darkness keep the map's values.
    LightSettings Shown() const;
    void MoveFocusOnTab(const Vireo::Engine& engine);
    Vireo::Rect PanelRect(Vireo::Engine& engine) const;
    void DrawLabels(Vireo::Engine& engine);
};

}  // namespace Tessaly
