#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "game/interface/tutorials/StageEvents.h"

namespace engine::kits {
class CarController;
}

namespace hunt {

class CameraTarget;
class CarSpawnPoint;
class FPSInputController;
class TutorialBehaviour;

// One step of a tutorial: watches for one thing the player must do and completes itself. While
// it runs it may hold the car and switch off the on-foot input; it gives both back as it found
// them.
class TutorialStage : public engine::Behaviour {
    ENGINE_TYPE(TutorialStage, engine::Behaviour)
public:
    StageEvents events;
    bool stopCar = false;
    bool stopPlayer = false;

    engine::Event<> onActivate{"TutorialStage.onActivate"};
    engine::Event<> onComplete{"TutorialStage.onComplete"};

    bool IsActive() const { return active; }
    TutorialBehaviour* tutorial() const { return owner.Get(); }
    FPSInputController* fpsInput() const { return input.Get(); }
    CarSpawnPoint* carSpawn() const { return spawn.Get(); }
    engine::kits::CarController* SpawnedCar() const;

    virtual void Activate();
    // Only an active stage completes: a late event or a second tap does nothing.
    virtual void Complete();

    static void Describe(engine::FieldTable<TutorialStage>& t) {
        t.Field("events", &TutorialStage::events).Field("stopCar", &TutorialStage::stopCar);
        t.Field("stopPlayer", &TutorialStage::stopPlayer);
        t.Method("Activate", &TutorialStage::Activate).Method("Complete", &TutorialStage::Complete);
    }

protected:
    void Awake() override;

    // Puts a marker on `obj`; the stage removes that marker and no other.
    void AddMarker(engine::GameObject* obj, const std::string& textId);
    void RemoveMarker();

private:
    void HoldCar();
    void ReleaseCar();

    engine::Ref<TutorialBehaviour> owner;
    engine::Ref<FPSInputController> input;
    engine::Ref<CarSpawnPoint> spawn;
    engine::Ref<CameraTarget> marker;
    engine::Ref<engine::kits::CarController> heldCar;
    bool active = false;
    bool carCouldControl = false;   // the held car's state when the stage took it
    bool inputWasEnabled = true;    // the on-foot input's state when the stage took it
};

}  // namespace hunt
