#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine::kits {
class KitBullet;
}

namespace hunt {

class Qel_BulletHit;

// The receiver on a kit target's root: turns its zones' hits into damage and hit effects.
class Qel_HitterMain : public engine::Behaviour {
    ENGINE_TYPE(Qel_HitterMain, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> ParticleHit;
    engine::Ref<engine::GameObject> DecayFX;
    float DecayDuration = 10;

    const std::vector<engine::Ref<Qel_BulletHit>>& hitters() const { return zones; }
    // Plays `origin` at the point and removes it after 3 s.
    void AddAudio(engine::Vector3 point, engine::GameObject* origin);

    static void Describe(engine::FieldTable<Qel_HitterMain>& t) {
        t.Field("ParticleHit", &Qel_HitterMain::ParticleHit);
        t.Field("DecayFX", &Qel_HitterMain::DecayFX);
        t.Field("DecayDuration", &Qel_HitterMain::DecayDuration);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHitterHit(Qel_BulletHit& hitter, engine::Vector3 hitPoint, engine::kits::KitBullet& bullet);
    void SpawnEffects(Qel_BulletHit& hitter, engine::Vector3 hitPoint, engine::kits::KitBullet& bullet);

    std::vector<engine::Ref<Qel_BulletHit>> zones;
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace hunt
