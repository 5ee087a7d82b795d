#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/kits/FirstPersonController.h"
#include "engine/kits/VehicleEnterExit.h"
#include "game/hunt/events/GlobalEvents.h"

namespace hunt {

class GunHanddle;

// The player on foot: health, the interactive objects and the car within reach (through a trigger
// sphere on the player), the camera shaken by a blow and laid down on death.
class PlayerController : public engine::Behaviour {
    ENGINE_TYPE(PlayerController, engine::Behaviour)
public:
    int maxHealth = 100;
    int health = 100;
    float interactiveRadius = 5;
    int32_t interactiveLayers = ~1;   // every layer but 0
    int32_t carLayer = ~1;

    bool IsPlayerCarNear() const { return car.Get() != nullptr; }
    engine::kits::VehicleEnterExit* carNear() const { return car.Get(); }
    GunHanddle* Handdle() const { return handdle.Get(); }
    engine::kits::FirstPersonController* Kit() const { return kit.Get(); }
    engine::Vector3 deadPosition() const { return deadPos; }
    engine::Quaternion deadRotation() const { return deadRot; }

    // Lays the view down and takes the controls away; once per death.
    void OnPlayerDead();
    // Gives the controls back; health stays as it is.
    void Ressurect();

    static void Describe(engine::FieldTable<PlayerController>& t) {
        t.Field("maxHealth", &PlayerController::maxHealth).Field("health", &PlayerController::health);
        t.Field("interactiveRadius", &PlayerController::interactiveRadius);
        t.Field("interactiveLayers", &PlayerController::interactiveLayers).Field("carLayer", &PlayerController::carLayer);
        t.Method("OnPlayerDead", &PlayerController::OnPlayerDead).Method("Ressurect", &PlayerController::Ressurect);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void OnPlayerHit(Animal* animal, int damage);
    void DropGoneObjects();

    engine::Ref<engine::kits::FirstPersonController> kit;
    engine::Ref<GunHanddle> handdle;
    engine::Ref<GlobalEvents> globalEvents;
    engine::Ref<engine::kits::VehicleEnterExit> car;
    engine::Subscription hitSubscription;
    engine::Vector3 deadPos{0, 0, 0};
    engine::Quaternion deadRot{1, 0, 0, 0};
    bool deathShown = false;   // the dead view of this death is set
};

}  // namespace hunt
