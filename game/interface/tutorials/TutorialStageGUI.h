#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "game/interface/tutorials/TutorialStage.h"

namespace hunt {

// Points at an interface element: copies `highlightUI` onto the tutorial's overlay, shows
// `popupUI`, and completes when one of its tutorial buttons is pressed.
class TutorialStageGUI : public TutorialStage {
    ENGINE_TYPE(TutorialStageGUI, TutorialStage)
public:
    engine::Ref<engine::GameObject> highlightUI;
    engine::Ref<engine::GameObject> popupUI;
    bool hideCanvasOnComplete = false;
    bool completeButtonInPopup = false;
    bool disablePopupButtons = false;

    void Activate() override;
    void Complete() override;

    static void Describe(engine::FieldTable<TutorialStageGUI>& t) {
        t.Field("highlightUI", &TutorialStageGUI::highlightUI).Field("popupUI", &TutorialStageGUI::popupUI);
        t.Field("hideCanvasOnComplete", &TutorialStageGUI::hideCanvasOnComplete);
        t.Field("completeButtonInPopup", &TutorialStageGUI::completeButtonInPopup);
        t.Field("disablePopupButtons", &TutorialStageGUI::disablePopupButtons);
    }

protected:
    void OnDestroy() override { DropListeners(); }

private:
    void DropListeners();

    // The buttons that complete this stage, with this stage's listener on each.
    std::vector<std::pair<engine::Ref<engine::ui::Button>, uint64_t>> listeners;
};

}  // namespace hunt
