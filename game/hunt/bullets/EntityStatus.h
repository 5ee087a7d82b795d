#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/kits/ActionCamera.h"
#include "engine/kits/Ragdoll.h"

namespace hunt {

// Hit points of a kit target; when they run out the object is swapped for a dead body in its pose.
class EntityStatus : public engine::Behaviour {
    ENGINE_TYPE(EntityStatus, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::GameObject>> deadbody;
    int32_t hp = 100;
    engine::Ref<engine::kits::ActionCamera> actioncam;
    engine::Ref<engine::kits::Ragdoll> ragdollReplace;

    void ApplyDamage(int damage, engine::Vector3 velocity);
    void ApplyDamage(int damage, engine::Vector3 velocity, int deadIndex);
    void Dead(int index);
    void CopyTransformsRecurse(engine::GameObject& source, engine::GameObject& destination);

    static void Describe(engine::FieldTable<EntityStatus>& t) {
        t.Field("deadbody", &EntityStatus::deadbody);
        t.Field("hp", &EntityStatus::hp);
    }

private:
    bool TakeHit(int damage);
};

}  // namespace hunt
