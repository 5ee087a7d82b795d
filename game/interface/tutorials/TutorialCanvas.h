#pragma once
#include <vector>

#include "engine/core/FieldTable.h"
#include "game/hunt/core/SingletoneBehaviour.h"
#include "game/interface/panels/GUIGroup.h"

namespace hunt {

// The overlay above the whole interface that holds copies of the elements a tutorial points at.
class TutorialCanvas : public SingletoneBehaviour<TutorialCanvas> {
    ENGINE_TYPE(TutorialCanvas, engine::Behaviour)
public:
    engine::Ref<GUIGroup> overlay;
    engine::Ref<engine::Transform> overlayTransform;   // taken when something is first shown

    static TutorialCanvas* Instance() { return static_cast<TutorialCanvas*>(SingletoneBehaviour::Instance()); }
    TutorialCanvas* GetInstance() const override { return Instance(); }

    // Copies each element onto the overlay where it stands on screen, then shows the overlay.
    void ShowTutorialUI(const std::vector<engine::GameObject*>& elements);
    void ShowTutorialUI(engine::GameObject* element);   // none only shows the overlay
    // Removes every copy from the overlay.
    void ClearCanvas();
    void HideTutorialUI();

    static void Describe(engine::FieldTable<TutorialCanvas>& t) {
        t.Field("overlay", &TutorialCanvas::overlay);
        t.Method("HideTutorialUI", &TutorialCanvas::HideTutorialUI);
        t.Method("ClearCanvas", &TutorialCanvas::ClearCanvas);
    }
};

}  // namespace hunt
