/*
 * Spawns the profile's gun on the player, fills it from its catalogue record and passes the fire,
 * reload and zoom requests on to it. Spawning happens on enable, and only while no gun is held;
 * without a gun the requests do nothing. The car event from the static bus sets a flag that turns
 * a fire request into a release. A coroutine stores the distance ahead once a second while the gun
 * is zoomed, and OnGUI turns the stored value into the scope's text.
 */
#include "game/hunt/guns/GunHanddle.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/data/Instantiate.h"
#include "engine/kits/FirstPersonController.h"
#include "engine/physics/Physics.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/guns/SkinnableRenderer.h"
#include "game/hunt/prefs/PlayerInfo.h"

namespace hunt {

// Metres are cut, not rounded: 999.9 gives 999m. Exactly 1000 still gives 1000m, and 1250 gives
// 1.3km. When the ray hits nothing, Measure stores the largest float, which lies beyond the reach
// and so gives INF.
std::string GunHanddle::RangeText(float distance, float maxDistance) {
    if (!(distance <= maxDistance)) return "INF";   // not a number counts as nothing measured
    // Through the engine's formatter like every number shown: a half rounds away from zero.
    if (distance > 1000) return engine::FormatText("{0:0.0}km", {distance / 1000});
    return engine::FormatText("{0}m", {engine::Math::TruncToInt(distance)});
}

void GunHanddle::OnEnable() {
    gunSettings = ZavuravGunsSettings::Instance();
    // Needs the catalogue taken above. A gun left from an earlier enable is kept, with the rounds
    // in its clip.
    if (!CurrentGun) SpawnGun();
    inCarSubscription = GlobalEvents::onPlayerInCar.Subscribe([this](bool in) { OnPlayerInCar(in); });
    StartCoroutine(RangeFinder());
}

void GunHanddle::OnDisable() {
    StopAllCoroutines();
    // The event is static and outlives this component, and the handler captures this, so the
    // subscription must end here.
    inCarSubscription.Reset();
}

void GunHanddle::SpawnGun() {
    engine::Transform& container = gunContainer ? gunContainer->transform() : transform();
    // Only a container is emptied. Without one the gun hangs on this object itself, whose other
    // children must stay.
    if (gunContainer)
        for (auto& child : gunContainer->children()) engine::Destroy(child.get());
    const ZavuravGunsSettings* catalogue = gunSettings.Get();
    if (!catalogue || catalogue->guns.empty()) {
        engine::Log::Warning(NO_GUNS);
        return;
    }
    const GunState* record = catalogue->FindById(PlayerInfo::CurrentGun());
    if (!record) {
        // An id the catalogue doesn't know falls back to the first gun, and the profile is
        // rewritten to name that gun.
        record = &catalogue->guns.front();
        PlayerInfo::SetCurrentGun(record->id);
    }
    if (!record->template_) {
        engine::Log::Warning(std::string(NO_TEMPLATE) + record->id);
        return;
    }
    auto* go = engine::Instantiate(*record->template_, container.position(), container.rotation(), &container);
    auto* gun = go ? go->GetComponent<GunV2>() : nullptr;
    if (!gun) {
        engine::Log::Warning(std::string(NO_GUN_ON_TEMPLATE) + record->id);
        return;
    }
    CurrentGun = gun;

    gun->State(*record);
    gun->clipSize = record->clipSize;
    int ammo = record->Ammo();
    if (ammo < 0) {
        engine::Log::Warning(std::string(BAD_AMMO) + record->id);
        ammo = 0;
    }
    // The saved count is one total, split here: with a clip size of 30, 100 rounds give 30 and 70,
    // and 20 rounds give 20 and 0.
    gun->clip = std::max(0, std::min(gun->clipSize, ammo));
    gun->pack = std::max(0, ammo - record->clipSize);
    if (gun->bulletsPerShot < 1) {
        engine::Log::Warning(std::string(GunV2::NO_BULLETS_PER_SHOT) + record->id);
        gun->bulletsPerShot = 1;
    }
    // The record's damage is for the whole shot, so 40 over 8 bullets gives 5 each. The divisor
    // must already be raised to at least 1.
    gun->damage = record->damage / gun->bulletsPerShot;
    // FireTime() already stands in the default for a rate that gives no period; the gun's rate
    // follows it so that both give the same period.
    gun->fireAnimTime = record->FireTime();
    gun->fireRate = GunState::PeriodOf(record->fireRate) ? record->fireRate : GunState::DEFAULT_FIRE_RATE;
    gun->spread = record->spreadSM / 1000;

    gun->scope(zoomScope.Get());
    if (auto* scope = zoomScope.Get())
        if (auto* image = scope->scopeImage.Get()) image->sprite = gun->opticalSightSprite;
    // Comes after the scope is handed over, since this call also hides the scope's overlay.
    gun->SetZooming(false);

    if (const GunSkin* skin = record->CurrentSkin()) {
        for (auto* part : go->GetComponentsInChildren<SkinnableRenderer>(true)) {
            if (!part->secondary)
                part->skinnedTexture(skin->texture.Get());
            else if (skin->secondary)
                part->skinnedTexture(skin->secondaryTexture.Get());
        }
    }
}

void GunHanddle::OnPlayerInCar(bool in) {
    inCar = in;
    if (!in) return;
    // Nothing of the on-foot gun may go on in the car: no automatic fire, no scope overlay.
    if (auto* gun = CurrentGun.Get()) {
        gun->Fire(false);
        // Back to the first factor even when the zoom is already off, or aiming on foot stays
        // slowed by a zoom not shown.
        gun->currentZoom = 0;
        if (gun->Zooming) gun->SetZooming(false);
    }
}

void GunHanddle::Fire(bool firing) {
    if (auto* gun = CurrentGun.Get()) gun->Fire(firing && !inCar);
}

void GunHanddle::Reload() {
    if (auto* gun = CurrentGun.Get()) gun->Reload();
}

void GunHanddle::AutoZoom() {
    if (auto* gun = CurrentGun.Get()) gun->ChangeZoomFactor();
}

void GunHanddle::Zoom() {
    if (auto* gun = CurrentGun.Get()) gun->ChangeZoomState();
}

float GunHanddle::CurrentZoomFactor() {
    auto* gun = CurrentGun.Get();
    return gun ? gun->GetZoomFactor() : 1.f;
}

void GunHanddle::HoldBreath(int noiseMult) {
    if (auto* gun = CurrentGun.Get())
        if (auto* motor = gun->FPSmotor()) motor->breathHoldTarget = static_cast<float>(noiseMult);
}

void GunHanddle::Measure() {
    auto* gun = CurrentGun.Get();
    auto* cam = FPScamera.Get();
    // Without zoom no ray is cast and the last distance stays, so the text can be about a second
    // old after zooming in.
    if (!gun || !gun->Zooming || !cam) return;
    engine::RaycastHit hit;
    const auto& t = cam->transform();
    if (engine::Physics::Raycast(t.position(), t.forward(), hit, maxDistance, distanceCounterMask))
        distanceToFrontObject = engine::Vec::Distance(t.position(), hit.point);
    else
        distanceToFrontObject = std::numeric_limits<float>::max();
}

engine::Routine GunHanddle::RangeFinder() {
    for (;;) {
        Measure();
        co_await engine::WaitSeconds(1);
    }
}

void GunHanddle::OnGUI() {
    auto* gun = CurrentGun.Get();
    if (!gun || !gun->Zooming) return;
    if (auto* scope = zoomScope.Get())
        if (auto* text = scope->distanceText.Get()) {
            // Measured once a second, shown several times a frame: format only what changed.
            if (shownRange && shownRange->first == distanceToFrontObject && shownRange->second == maxDistance
                && shownText == text) return;
            text->text = RangeText(distanceToFrontObject, maxDistance);
            shownRange = {distanceToFrontObject, maxDistance};
            shownText = text;
        }
}

}  // namespace hunt
