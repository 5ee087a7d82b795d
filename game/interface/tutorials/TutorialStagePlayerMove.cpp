/*
 * Marks the target and, while the stage is active, asks Reached on every physics step whether to
 * complete. Derived stages change the condition by overriding Reached and keep the rest.
 */
#include "game/interface/tutorials/TutorialStagePlayerMove.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/hunt/player/PlayerController.h"

namespace hunt {

void TutorialStagePlayerMove::Awake() {
    TutorialStage::Awake();
    player = engine::FindObjectOfType<PlayerController>();
}

engine::Transform* TutorialStagePlayerMove::fpsTransform() const {
    PlayerController* p = player.Get();
    return p ? &p->transform() : nullptr;
}

void TutorialStagePlayerMove::Activate() {
    TutorialStage::Activate();
    AddMarker(target.Get(), textId);
}

void TutorialStagePlayerMove::Complete() {
    if (!IsActive()) return;
    TutorialStage::Complete();
    RemoveMarker();
}

bool TutorialStagePlayerMove::Reached() const {
    const engine::GameObject* point = target.Get();
    const engine::Transform* body = fpsTransform();
    // A missing target or player counts as not reached, so the stage keeps waiting.
    if (!point || !body) return false;
    // The comparison is strict: with the default threshold of 4, a distance of 3.9 completes the
    // stage and exactly 4 does not.
    return glm::distance(point->transform().position(), body->position()) < distanceTreshold;
}

void TutorialStagePlayerMove::FixedUpdate() {
    if (IsActive() && Reached()) Complete();
}

}  // namespace hunt
