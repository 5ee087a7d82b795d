/*
 * Gathers the hits of all zones found below this object and turns each into damage and effects.
 * OnEnable subscribes to every zone, OnHitterHit handles a hit, and OnDisable drops the
 * subscriptions. Damage can go two ways for one hit: to an Enemy2Target here or above, and to a
 * CreatureControl on this same object.
 */
#include "game/hunt/bullets/Qel_HitterMain.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/kits/CreatureControl.h"
#include "engine/kits/KitBullet.h"
#include "game/hunt/bullets/DamageMath.h"
#include "game/hunt/bullets/Enemy2Target.h"
#include "game/hunt/bullets/Qel_BulletHit.h"

namespace hunt {

namespace {
constexpr const char kNoHitSound[] = "Qel_HitterMain {}: no hit sound, skipped";
}  // namespace

void Qel_HitterMain::OnEnable() {
    // Starting from empty lists keeps a second enabling from handling each hit twice.
    zones.clear();
    subscriptions.clear();
    for (auto* zone : GetComponentsInChildren<Qel_BulletHit>(false)) {
        zones.emplace_back(zone);
        subscriptions.push_back(zone->onHit.Subscribe(
            [this](Qel_BulletHit& h, engine::Vector3 p, engine::kits::KitBullet& b) { OnHitterHit(h, p, b); }));
    }
}

void Qel_HitterMain::OnDisable() { subscriptions.clear(); }

void Qel_HitterMain::OnHitterHit(Qel_BulletHit& hitter, engine::Vector3 hitPoint, engine::kits::KitBullet& bullet) {
    using HitType = Qel_BulletHit::HitType;
    const engine::Vector3 force = bullet.forward() * static_cast<float>(bullet.hitForce);
    if (hitter.hitType == HitType::BODY || hitter.hitType == HitType::HAND) {
        if (auto* enemy = GetComponentInParent<Enemy2Target>()) {
            // A HAND hit counts three times, so 20 becomes 60, and the conversion saturates
            // instead of overflowing. BODY passes the damage unchanged; the other zones give the
            // enemy nothing.
            const int damage = hitter.hitType == HitType::HAND ? DamageFromFloat(3.0 * bullet.damage) : bullet.damage;
            enemy->ApplyDamage(damage, force);
        }
    }
    SpawnEffects(hitter, hitPoint, bullet);
    if (auto* creature = GetComponent<engine::kits::CreatureControl>()) {
        engine::Log::Info(gameObject().name);
        // This path ignores the zone type and scales by the zone's own multiplier: 20 at 1.5 gives
        // 30.
        creature->ApplyDamage(hitter.damageMultiplier * static_cast<float>(bullet.damage));
    }
}

void Qel_HitterMain::SpawnEffects(Qel_BulletHit& hitter, engine::Vector3 hitPoint, engine::kits::KitBullet& bullet) {
    if (auto* particle = hitter.ParticleHit ? hitter.ParticleHit.Get() : ParticleHit.Get())
        engine::Instantiate(*particle, hitPoint, engine::Quat::Identity);
    // Chosen once so that effect and duration come from the same owner, the zone or this receiver.
    const bool ownDecay = static_cast<bool>(hitter.DecayFX);
    if (auto* decay = ownDecay ? hitter.DecayFX.Get() : DecayFX.Get()) {
        if (auto* copy = engine::Instantiate(*decay, hitPoint, engine::Quat::Identity)) {
            // Tilts the effect downward: a bullet flying along (0, 0, 1) with up as (0, 1, 0)
            // gives (0, -0.5, 1).
            copy->transform().forward(bullet.forward() - 0.5f * engine::Vec::Up);
            engine::Destroy(copy, ownDecay ? hitter.DecayDuration : DecayDuration);
        }
    }
    AddAudio(hitPoint, bullet.hitSound.Get());
}

void Qel_HitterMain::AddAudio(engine::Vector3 point, engine::GameObject* origin) {
    if (!origin) {
        engine::Log::Warning(fmt::format(kNoHitSound, gameObject().name));
        return;
    }
    if (auto* copy = engine::Instantiate(*origin, point, engine::Quat::Identity)) engine::Destroy(copy, 3);
}

}  // namespace hunt
