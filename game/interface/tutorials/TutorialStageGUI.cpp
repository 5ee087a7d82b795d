/*
 * Shows a highlighted element and a popup, then listens on the tutorial buttons found under either
 * the popup or the overlay. Activate must fill the overlay before it searches for buttons, because
 * the copies to listen on exist only from then on. Complete undoes this in turn and leaves the
 * base call for last.
 */
#include "game/interface/tutorials/TutorialStageGUI.h"

#include "game/interface/tutorials/TutorialBehaviour.h"
#include "game/interface/tutorials/TutorialButton.h"
#include "game/interface/tutorials/TutorialCanvas.h"

namespace hunt {
namespace {

TutorialCanvas* CanvasOf(const TutorialStage& stage) {
    TutorialBehaviour* owner = stage.tutorial();
    return owner ? owner->canvas() : nullptr;
}

engine::GameObject* OverlayOf(TutorialCanvas* canvas) {
    GUIGroup* overlay = canvas ? canvas->overlay.Get() : nullptr;
    return overlay ? &overlay->gameObject() : nullptr;
}

}  // namespace

void TutorialStageGUI::Activate() {
    TutorialStage::Activate();
    TutorialCanvas* canvas = CanvasOf(*this);
    engine::GameObject* overlay = OverlayOf(canvas);
    // The search covers one root only: the popup if completeButtonInPopup is set, otherwise the
    // overlay. If that root is missing, no button is wired.
    engine::GameObject* buttonRoot = completeButtonInPopup ? popupUI.Get() : overlay;
    engine::GameObject* highlight = highlightUI.Get();
    if (highlight) highlight->SetActive(true);
    if (canvas) canvas->ShowTutorialUI(highlight);
    if (engine::GameObject* popup = popupUI.Get()) popup->SetActive(true);
    // Without this, activating the stage again would leave the earlier listeners in place beside
    // the new ones.
    DropListeners();
    if (buttonRoot) {
        for (TutorialButton* marker : buttonRoot->GetComponentsInChildren<TutorialButton>(true)) {
            engine::ui::Button* button = marker->button();
            if (!button || marker->gameObject().IsBeingDestroyed()) continue;   // a copy being cleared
            listeners.emplace_back(button, button->onClick.AddListener([this] { Complete(); }));
        }
    }
    if (disablePopupButtons && overlay)
        for (engine::ui::Button* button : overlay->GetComponentsInChildren<engine::ui::Button>(true)) button->interactable = false;
}

void TutorialStageGUI::Complete() {
    if (!IsActive()) return;
    DropListeners();
    if (TutorialCanvas* canvas = CanvasOf(*this)) {
        if (hideCanvasOnComplete)
            canvas->HideTutorialUI();
        else
            canvas->ClearCanvas();
    }
    if (engine::GameObject* popup = popupUI.Get()) popup->SetActive(false);
    // The base call raises onComplete, which may start the next stage, so the overlay is cleared
    // before it; clearing it afterwards could wipe what that stage had just shown.
    TutorialStage::Complete();
}

void TutorialStageGUI::DropListeners() {
    // Removes by id, so listeners that others put on the same button stay.
    for (auto& [button, id] : listeners)
        if (engine::ui::Button* b = button.Get()) b->onClick.RemoveListener(id);
    listeners.clear();
}

}  // namespace hunt
