#pragma once
#include <cstdint>

#include "engine/core/EventList.h"
#include "engine/core/Routine.h"
#include "game/hunt/events/InteractiveObject.h"

namespace hunt {

class PlayerController;

// A camp fire the player lights: it burns for a while and heals the player standing in it.
class CampFire : public InteractiveObject {
    ENGINE_TYPE(CampFire, InteractiveObject)
public:
    int32_t playerLayer = 0;
    float activeTime = 60;   // seconds of burning
    engine::EventList<> onActivate;     // flames, light, sound
    engine::EventList<> onDeactivate;

    bool IsActive() const { return burning; }
    // The player inside the fire's trigger, or none.
    PlayerController* controller() const { return player.Get(); }

    bool CanInteract() override { return !burning; }
    void Interact() override;

    engine::Routine DisableAt(float time);
    engine::Routine Regenerate();

    static void Describe(engine::FieldTable<CampFire>& t) {
        t.Field("playerLayer", &CampFire::playerLayer).Field("activeTime", &CampFire::activeTime);
        t.Field("onActivate", &CampFire::onActivate).Field("onDeactivate", &CampFire::onDeactivate);
        t.Method("Interact", &CampFire::Interact);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void GoOut();

    engine::Ref<PlayerController> player;
    bool burning = false;
};

}  // namespace hunt
