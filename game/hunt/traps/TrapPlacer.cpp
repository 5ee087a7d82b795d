/*
 * Runs one trap placement at a time: a start position and a timer listener are set up, then the
 * placement ends in PlaceNew when the countdown finishes or in FixedUpdate when the player strays.
 * Both ways go through Finish, which stops the timer and hands the outcome to the pending callback
 * once. Traps that were placed stay subscribed to, so that their springing is passed on.
 */
#include "game/hunt/traps/TrapPlacer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/Physics.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/hunt/traps/Trap.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "game/services/analytics/AnalyticsEvent.h"

namespace hunt {

namespace {

// The turn that brings the up axis onto `normal`.
engine::Quaternion UpTo(engine::Vector3 normal) {
    const engine::Vector3 up = engine::Vec::Up;
    normal = engine::Vec::Normalized(normal);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float d = std::clamp(glm::dot(up, normal), -1.f, 1.f);
    if (d > 1 - engine::Math::Epsilon) return engine::Quat::Identity;
    // Opposite vectors have a zero cross product and so no axis; any horizontal one will do. A
    // vertical wall has d = 0 and takes the last line, a turn of 90 degrees.
    if (d < -1 + engine::Math::Epsilon) return engine::Quat::AngleAxis(180, engine::Vec::Right);
    return engine::Quat::AngleAxis(std::acos(d) * engine::Math::Rad2Deg, glm::cross(up, normal));
}

}  // namespace

// Placing checks the count but does not lower it; that is left to whoever calls this.
void TrapPlacer::TakeOneTrap() { PlayerInfo::SetTrapsCount(std::max(0, PlayerInfo::TrapsCount() - 1)); }

void TrapPlacer::OnEnable() {
    isOutOfPlacingRange = false;
    if (!placeTimer) placeTimer = engine::FindObjectOfType<SliderTimer>();
}

void TrapPlacer::Place(TrapPlaceResultDelegate result) {
    if (PlayerInfo::TrapsCount() <= 0) {
        engine::Log::Warning(NO_TRAPS_LEFT);
        if (result) result(false);
        return;
    }
    pending = std::move(result);
    Place();
}

void TrapPlacer::Place() {
    startPlacingPos = transform().position();
    isOutOfPlacingRange = false;
    auto* timer = placeTimer.Get();
    if (!timer) {
        engine::Log::Warning(NO_TIMER);
        PlaceNew();
        return;
    }
    placing = true;
    timer->StopTimer();   // a countdown already running starts over
    timer->StartTimer(timer->seconds);
    // Without this, a restarted countdown would fire the earlier listener too and place two traps.
    // It also drops listeners added by others.
    timer->onFinished.RemoveAllListeners();
    engine::Ref<TrapPlacer> self = this;
    timer->onFinished.AddListener([self] {
        if (auto* placer = self.Get()) placer->PlaceNew();
        SendAnalyticsEvent(AnalyticsEvent::PLACE_TRAP);   // also when no ground was found
    });
}

void TrapPlacer::Finish(bool placed) {
    placing = false;
    if (auto* timer = placeTimer.Get()) timer->StopTimer();
    if (!pending) return;
    // Moved out and cleared before the call, so a callback that starts another placement does not
    // have its new result wiped.
    auto result = std::move(pending);
    pending = nullptr;
    result(placed);
}

void TrapPlacer::FixedUpdate() {
    // Only a countdown cares where the player goes.
    if (!placing || isOutOfPlacingRange) return;
    // Measured in all three axes; a distance of exactly PLACING_RANGE still counts as standing
    // still.
    if (engine::Vec::Distance(transform().position(), startPlacingPos) <= PLACING_RANGE) return;
    isOutOfPlacingRange = true;
    placing = false;
    if (auto* timer = placeTimer.Get()) timer->StopTimer();
    onPlayerMoved.Invoke();
    Finish(false);
}

Trap* TrapPlacer::PlaceNew() {
    engine::RaycastHit hit;
    auto* trapT = trapTemplate.Get();
    if (!trapT) engine::Log::Warning(NO_TEMPLATE);
    if (!trapT || !engine::Physics::Raycast(transform().position(), engine::Vec::Down, hit, engine::Math::Infinity,
                                            groundLayers)) {
        Finish(false);
        return nullptr;
    }
    auto* go = engine::Instantiate(*trapT, hit.point, engine::Quat::Identity);
    Trap* trap = go ? go->GetComponent<Trap>() : nullptr;
    if (go) go->transform().rotation(UpTo(hit.normal));
    if (trap) {
        // Forget the traps that are gone, or the list grows by one a placement all hunt long.
        std::erase_if(placedTraps, [](const PlacedTrap& placed) { return !placed.trap; });
        // The subscription lives in this placer's list, so the captured pointer is not held beyond
        // it.
        placedTraps.push_back({trap, trap->onActivateStateChanged.Subscribe([this](bool on) { OnTrapStateChanged(on); })});
    }
    // Success means a copy was made, even if it carries no Trap and null is returned.
    Finish(go != nullptr);
    return trap;
}

void TrapPlacer::OnTrapStateChanged(bool activated) {
    // Re-arming raises false, which is of no interest here.
    if (!activated) return;
    onEnyTrapActivated.Invoke();
    SendAnalyticsEvent(AnalyticsEvent::TRAP_REACTIVATED);
}

}  // namespace hunt
