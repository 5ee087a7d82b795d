/*
 * Each enable starts a fresh, full wait, because disabling stops the routine instead of pausing
 * it.
 */
#include "game/hunt/helpers/TimedEvents.h"

namespace hunt {

void TimedEvents::OnEnable() {
    onStart.Invoke();
    StartCoroutine(FinishLater(duration));
}

void TimedEvents::OnDisable() { StopAllCoroutines(); }

engine::Routine TimedEvents::FinishLater(float seconds) {
    co_await engine::WaitSeconds(seconds);
    onFinish.Invoke();
}

}  // namespace hunt
