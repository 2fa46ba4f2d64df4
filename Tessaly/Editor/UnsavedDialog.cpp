#include "Tessaly/Editor/UnsavedDialog.h"

#include "Tessaly/UI/AssetKeys.h"
#include "Tessaly/UI/DialogPanel.h"
#include "Vireo/Display.h"
#include "Vireo/Engine.h"

namespace Tessaly {

using Vireo::Rect;

namespace {

using AssetKeys::SMALL_FONT;
}  // namespace

UnsavedDialog::UnsavedDialog() {
    saveButton.SetText(u"Save");
    discardButton.SetText(u"Discard");
    cancelButton.SetText(u"Cancel");
    for (Vireo::GUIButton* button : {&saveButton, &discardButton, &cancelButton}) {
        button->fontKey = SMALL_FONT;
    }
}

UnsavedDialog::Choice UnsavedDialog::Update(Vireo::Engine& engine) {
    const int halfWidth = engine.display->GetWindowWidth() / 2;
    const int halfHeight = engine.display->GetWindowHeight() / 2;
    saveButton.SetRect(Rect(halfWidth - 135, halfHeight + 20, 80, 25));
    discardButton.SetRect(Rect(halfWidth - 40, halfHeight + 20, 80, 25));
    cancelButton.SetRect(Rect(halfWidth + 55, halfHeight + 20, 80, 25));
    saveButton.Update(engine);
    discardButton.Update(engine);
    cancelButton.Update(engine);
    if (IsActivated(saveButton, engine)) {
        return Choice::SAVE;
    }
    if (IsActivated(discardButton, engine)) {
        return Choice::DISCARD;
    }
    if (IsActivated(cancelButton, engine)) {
        return Choice::CANCEL;
    }
    return Choice::NONE;
}

void UnsavedDialog::Draw(Vireo::Engine& engine) {
    Vireo::Display& display = *engine.display;
    const int halfWidth = display.GetWindowWidth() / 2;
    const int halfHeight = display.GetWindowHeight() / 2;
    DrawPanel(display, CentredPanel(halfWidth, halfHeight, DialogLook::SHORT_PANEL_HEIGHT));
    DrawQuestion(engine, QUESTION, halfWidth, halfHeight - 40);
    saveButton.Draw(engine);
    discardButton.Draw(engine);
    cancelButton.Draw(engine);
}

}  // namespace Tessaly
