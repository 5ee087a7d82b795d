/*
 * Keeps a living bird in WALK, flying it straight at targetPosition, and hands a dead one over to
 * physics.
 */
#include "game/hunt/animals/Bird.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace hunt {

void Bird::ChangeStage(AnimalStage newStage) {
    Animal::ChangeStage(newStage == AnimalStage::DEAD ? AnimalStage::DEAD : AnimalStage::WALK);
}

void Bird::Update() {
    const StageConfig* record = CurrentStage();
    if (!record) return;
    // Killed, it falls under physics.
    if (auto* rig = selfRig.Get(); rig && rig->isKinematic() == IsDead()) rig->isKinematic(!IsDead());
    // Has to follow the body switch above, or a killed bird would stay kinematic and hang in the
    // air.
    if (IsDead()) return;
    // Stops at the target without overshooting; at speed 6 a frame of 0.02 s moves it at most
    // 0.12.
    myTransform->position(engine::Vec::MoveTowards(myTransform->position(), targetPosition,
                                                   record->moveSpeed * engine::Time::deltaTime()));
    KeepLooping(1);
    if (IsVisible()) TurnToTarget(2);
}

}  // namespace hunt
