/*
 * Calls the press handlers of the collider under each touch that has just begun. The constructor
 * hooks Process into the runtime's frame; Process passes each new touch to PressAt, which other
 * code may also call directly.
 */
#include "engine/input/ColliderPresses.h"

#include "engine/input/InputState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/present/Camera.h"
#include "engine/ui/EventSystem.h"

namespace engine {

ColliderPresses::ColliderPresses() {
    // Returning true keeps the task polled. It holds a bare this, so the service must outlive the
    // task.
    Runtime::Current().AddFrameTask([this] {
        Process();
        return true;
    });
}

ColliderPresses& ColliderPresses::Get() { return Runtime::Current().Service<ColliderPresses>(); }

bool ColliderPresses::PressAt(const Vector2& screen) {
    // A widget over the world takes the finger first.
    if (auto* ui = ui::EventSystem::Find(); ui && ui->Raycast(screen)) return false;
    Camera* camera = Camera::main();
    if (!camera) return false;
    RaycastHit hit;
    // The far clip plane bounds the ray: what lies beyond it cannot be pressed.
    if (!Physics::Raycast(camera->ScreenPointToRay({screen.x, screen.y, 0}), hit, camera->farClipPlane)) return false;
    Collider* collider = hit.collider.Get();
    if (!collider || !collider->isActiveAndEnabled()) return false;
    std::vector<Ref<Component>> takers;
    for (auto& c : collider->gameObject().components())
        if (c->isActiveAndEnabled() && dynamic_cast<IColliderPressHandler*>(c.get())) takers.emplace_back(c.get());
    // A taker may change the component list, or destroy the object, before the next is called.
    for (auto& t : takers)
        if (Component* c = t.Get(); c && c->isActiveAndEnabled()) dynamic_cast<IColliderPressHandler*>(c)->OnColliderPressed();
    // Counts the takers found, even if an earlier one's call disabled the rest.
    return !takers.empty();
}

void ColliderPresses::Process() {
    InputState* input = InputState::Find();
    if (!input) return;
    for (size_t i = 0; i < input->touches().size(); ++i) {
        // Copied, as takers run their own code inside PressAt.
        const Touch touch = input->touches()[i];
        if (touch.phase == TouchPhase::Began) PressAt(touch.position);
    }
}

}  // namespace engine
