/*
 * A routine waits out the delay and then switches the whole object off; disabling earlier cancels
 * it, and enabling again restarts the full wait.
 */
#include "game/hunt/helpers/TimedObjectDisabler.h"

#include "engine/core/GameObject.h"

namespace hunt {

void TimedObjectDisabler::OnEnable() { StartCoroutine(DisableLater(time)); }

void TimedObjectDisabler::OnDisable() { StopAllCoroutines(); }

engine::Routine TimedObjectDisabler::DisableLater(float seconds) {
    co_await engine::WaitSeconds(seconds);
    gameObject().SetActive(false);
}

}  // namespace hunt
