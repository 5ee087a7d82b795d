#include "game/interface/tutorials/TutorialCanvas.h"

#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"

namespace hunt {

void TutorialCanvas::ShowTutorialUI(const std::vector<engine::GameObject*>& elements) {
    GUIGroup* panel = overlay.Get();
    if (!panel) return;
    overlayTransform = &panel->transform();
    for (engine::GameObject* element : elements) {
        if (!element) continue;
        const engine::Transform& at = element->transform();
        engine::Instantiate(*element, at.position(), at.rotation(), overlayTransform.Get());
    }
    // A panel still fading out counts as shown by its flag: showing it again turns it back.
    if (!panel->IsShown() || panel->stage == GUIGroup::Stage::HIDING) panel->Show();
}

void TutorialCanvas::ShowTutorialUI(engine::GameObject* element) {
    std::vector<engine::GameObject*> elements;
    if (element) elements.push_back(element);
    ShowTutorialUI(elements);
}

void TutorialCanvas::ClearCanvas() {
    engine::Transform* root = overlayTransform.Get();
    if (!root) return;
    for (int i = 0; i < root->childCount(); ++i) {
        engine::GameObject& copy = root->GetChild(i)->gameObject();
        // Destroying waits for the frame's end: hide the copy now so nothing finds it meanwhile.
        copy.SetActive(false);
        engine::Destroy(&copy);
    }
}

void TutorialCanvas::HideTutorialUI() {
    ClearCanvas();
    if (GUIGroup* panel = overlay.Get()) panel->Hide();
}

}  // namespace hunt
