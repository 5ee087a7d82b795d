#include "game/hunt/world/CampFire.h"

#include <algorithm>

#include "engine/math/Saturate.h"
#include "engine/physics/Collider.h"
#include "game/hunt/player/PlayerController.h"
#include "game/hunt/prefs/Utilities.h"

namespace hunt {

void CampFire::OnEnable() {
    if (auto* c = GetComponent<engine::Collider>()) c->isTrigger(true);
}

void CampFire::OnDisable() {
    // Switched off while burning, the fire goes out for good rather than staying lit with no timer
    // to put it out and no way to light it again.
    StopAllCoroutines();
    if (burning) GoOut();
    player = nullptr;   // the trigger reports the player again when it is switched back on
}

void CampFire::OnTriggerEnter(engine::Collider& other) {
    if (!Utilities::IsMaskContainsLayer(playerLayer, other.gameObject().layer())) return;
    player = other.gameObject().GetComponent<PlayerController>();
}

void CampFire::OnTriggerExit(engine::Collider& other) {
    if (!Utilities::IsMaskContainsLayer(playerLayer, other.gameObject().layer())) return;
    auto* leaving = other.gameObject().GetComponent<PlayerController>();
    if (leaving && leaving == player.Get()) player = nullptr;
}

void CampFire::Interact() {
    if (burning) return;   // already lit: no second timer and no second healing
    burning = true;
    StartCoroutine(DisableAt(activeTime));
    onActivate.Invoke();
    StartCoroutine(Regenerate());
}

void CampFire::GoOut() {
    burning = false;
    onDeactivate.Invoke();
}

engine::Routine CampFire::DisableAt(float time) {
    co_await engine::WaitSeconds(time);
    GoOut();
    StopAllCoroutines();   // the healing ends with the fire
}

engine::Routine CampFire::Regenerate() {
    co_await engine::NextFrame();
    for (;;) {
        // Only a living player warms up, to within 0 and the maximum (a body above it comes down to
        // it); without a maximum above 0 there is nothing to heal up to.
        if (auto* c = player.Get(); burning && c && c->health > 0 && c->maxHealth > 0)
            c->health = std::clamp(engine::SaturatingAdd(c->health, 1), 0, c->maxHealth);
        co_await engine::WaitSeconds(1);
    }
}

}  // namespace hunt
