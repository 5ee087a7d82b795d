#pragma once
#include "engine/core/Behaviour.h"
#include "game/hunt/events/InteractiveObject.h"

namespace hunt {

// Turns a trap into a lure: animals that can be lured walk to it while it is armed.
class AnimalLure : public engine::Behaviour {
    ENGINE_TYPE(AnimalLure, engine::Behaviour)
public:
    // The trap is armed and has not sprung; a lure without a trap is never active.
    bool IsActive();

    static constexpr const char* TRAP_TYPE = "Trap";

protected:
    void OnEnable() override;

private:
    // The trap of its own object. Traps are found by their registered type name, so the lure
    // does not depend on the traps' code: a trap is an InteractiveObject that can be used while
    // it is not armed.
    engine::Ref<InteractiveObject> trap;
};

}  // namespace hunt
