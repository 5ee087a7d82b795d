#include "game/hunt/bullets/EntityStatus.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/data/Instantiate.h"
#include "engine/math/Saturate.h"

namespace hunt {

// Takes the hit; true when it ran the points out.
bool EntityStatus::TakeHit(int damage) {
    if (hp <= 0) return false;
    hp = engine::SaturatingSub(hp, std::max(0, damage));   // a negative hit never heals
    return hp <= 0;
}

void EntityStatus::ApplyDamage(int damage, engine::Vector3) {
    // The body is drawn only at death, so a hit that leaves it standing takes nothing from the random source.
    if (TakeHit(damage)) Dead(engine::Random::Range(0, static_cast<int>(deadbody.size())));
}

void EntityStatus::ApplyDamage(int damage, engine::Vector3, int deadIndex) {
    if (TakeHit(damage)) Dead(deadIndex);
}

void EntityStatus::Dead(int index) {
    if (index < 0 || deadbody.empty() || index >= static_cast<int>(deadbody.size())) return;
    auto* original = deadbody[static_cast<size_t>(index)].Get();
    if (!original) return;
    auto* body = engine::Instantiate(*original, transform().position(), engine::Quat::Identity);
    if (!body) return;
    ragdollReplace = body->GetComponent<engine::kits::Ragdoll>();
    actioncam = engine::FindObjectOfType<engine::kits::ActionCamera>();
    if (auto* cam = actioncam.Get()) cam->lookAtTarget = body;
    CopyTransformsRecurse(gameObject(), *body);
    engine::Destroy(&gameObject());
}

void EntityStatus::CopyTransformsRecurse(engine::GameObject& source, engine::GameObject& destination) {
    destination.transform().SetPositionAndRotation(source.transform().position(), source.transform().rotation());
    auto* cam = actioncam.Get();
    auto* ragdoll = ragdollReplace.Get();
    if (cam && cam->lookAtRoot.Get() == &gameObject() && ragdoll)
        cam->lookAtTarget = ragdoll->lookAtObject;
    // Direct children only, the first of the same name; a name is never read as a path.
    for (auto& child : destination.children()) {
        engine::GameObject* match = nullptr;
        for (auto& candidate : source.children())
            if (candidate->name == child->name) {
                match = candidate.get();
                break;
            }
        if (match) CopyTransformsRecurse(*match, *child);
    }
}

}  // namespace hunt
