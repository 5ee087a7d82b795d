#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/EventList.h"
#include "game/hunt/events/InteractiveObject.h"

namespace hunt {

// A placed trap: the first attack target that walks into its trigger is hurt and the trap
// springs; the player arms it again by using it.
class Trap : public InteractiveObject {
    ENGINE_TYPE(Trap, InteractiveObject)
public:
    int32_t collisionMask = ~0;
    int damage = 100;
    engine::EventList<> onTrapActivated;
    engine::EventList<> onTrapDeactivated;
    // Raised on every change of state, with the new one (true: sprung).
    engine::Event<bool> onActivateStateChanged{"Trap.onActivateStateChanged"};

    bool IsActivated() const { return activated; }
    void IsActivated(bool value) { activated = value; }

    bool CanInteract() override { return activated; }   // only a sprung trap can be reset
    void Interact() override;

    static void Describe(engine::FieldTable<Trap>& t) {
        t.Field("collisionMask", &Trap::collisionMask).Field("damage", &Trap::damage);
        t.Field("onTrapActivated", &Trap::onTrapActivated).Field("onTrapDeactivated", &Trap::onTrapDeactivated);
        t.Method("Interact", &Trap::Interact);
    }

protected:
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool activated = false;
};

}  // namespace hunt
