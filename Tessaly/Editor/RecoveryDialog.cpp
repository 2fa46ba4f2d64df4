#include "Tessaly/Editor/RecoveryDialog.h"

#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/UI/DialogPanel.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"

namespace Tessaly {

using Vireo::Rect;

namespace {

using AssetKeys::SMALL_FONT;
}  // namespace

RecoveryDialog::RecoveryDialog() {
    restoreButton.SetText(u"Restore");
    discardButton.SetText(u"Discard");
    for (Vireo::GUIButton* button : {&restoreButton, &discardButton}) {
        button->fontKey = SMALL_FONT;
    }
}

RecoveryDialog::Choice RecoveryDialog::Update(Vireo::Engine& engine) {
    const int halfWidth = engine.display->GetWindowWidth() / 2;
    const int halfHeight = engine.display->GetWindowHeight() / 2;
    restoreButton.SetRect(LeftButtonRect(halfWidth, halfHeight + 20));
    discardButton.SetRect(RightButtonRect(halfWidth, halfHeight + 20));
    restoreButton.Update(engine);
    discardButton.Update(engine);
    if (IsActivated(restoreButton, engine)) {
        return Choice::RESTORE;
    }
    if (IsActivated(discardButton, engine)) {
        return Choice::DISCARD;
    }
    return Choice::NONE;
}

void RecoveryDialog::Draw(Vireo::Engine& engine) {
    Vireo::Display& display = *engine.display;
    const int halfWidth = display.GetWindowWidth() / 2;
    const int halfHeight = display.GetWindowHeight() / 2;
    DrawPanel(display, CentredPanel(halfWidth, halfHeight, DialogLook::SHORT_PANEL_HEIGHT));
    DrawQuestion(engine, QUESTION, halfWidth, halfHeight - 40);
    restoreButton.Draw(engine);
    discardButton.Draw(engine);
}

}  // namespace Tessaly
