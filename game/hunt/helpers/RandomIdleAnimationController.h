/*
 * Declares a component whose Start finds the animator and launches PickStates, which loops until
 * OnDisable stops it.
 */
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/present/Animator.h"

namespace hunt {

// Picks a random idle state for its animator every `duration` scaled seconds.
class RandomIdleAnimationController : public engine::Behaviour {
    ENGINE_TYPE(RandomIdleAnimationController, engine::Behaviour)
public:
    engine::Ref<engine::Animator> animator;
    std::string animatorTag = "state";
    // Read again before each wait, so a change applies from the next one. The first pick comes
    // without waiting.
    float duration = 5;
    // An exclusive bound: 3 allows states 0, 1 and 2, and 1 allows only state 0.
    int maxStates = 1;

    static void Describe(engine::FieldTable<RandomIdleAnimationController>& t) {
        t.Field("animatorTag", &RandomIdleAnimationController::animatorTag);
        t.Field("duration", &RandomIdleAnimationController::duration);
        t.Field("maxStates", &RandomIdleAnimationController::maxStates);
    }

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine PickStates();
};

}  // namespace hunt
