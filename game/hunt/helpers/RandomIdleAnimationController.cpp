#include "game/hunt/helpers/RandomIdleAnimationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace hunt {

void RandomIdleAnimationController::Start() {
    animator = GetComponent<engine::Animator>();
    StartCoroutine(PickStates());
}

// Once stopped it stays stopped: the routine is set up before the first frame only.
void RandomIdleAnimationController::OnDisable() { StopAllCoroutines(); }

engine::Routine RandomIdleAnimationController::PickStates() {
    for (;;) {
        if (engine::Animator* a = animator.Get()) a->SetInteger(animatorTag, engine::Random::Range(0, maxStates));
        co_await engine::WaitSeconds(duration);
    }
}

}  // namespace hunt
