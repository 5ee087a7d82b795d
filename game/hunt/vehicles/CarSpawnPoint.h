#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/kits/CarController.h"
#include "game/hunt/catalogues/CarsSettings.h"

namespace hunt {

// Where the hunt's car appears: spawns the profile's car (whose trailer spawner hitches the
// trailer as the copy is made) and knows how much the two can carry.
class CarSpawnPoint : public engine::Behaviour {
    ENGINE_TYPE(CarSpawnPoint, engine::Behaviour)
public:
    static constexpr const char* NO_CAR = "Cannot find car with id : ";
    static constexpr const char* NO_TEMPLATE = "Car has no template: ";

    std::string defaultCarId;   // given to a profile that has no car
    bool spawnCustomCar = false;
    std::string carId;          // spawned instead of the profile's car when spawnCustomCar is set

    engine::kits::CarController* Car() const { return car.Get(); }
    const hunt::CarState* CarState() const { return carState ? &*carState : nullptr; }
    const hunt::TrailerState* TrailerState() const { return trailerState ? &*trailerState : nullptr; }
    // The car's tonnage plus the trailer's; each is 0 when missing.
    int Tonnage() const;
    // The one sum of a car's and a trailer's tonnage, held within the int range.
    static int TonnageOf(const hunt::CarState* car, const hunt::TrailerState* trailer);

    static void Describe(engine::FieldTable<CarSpawnPoint>& t) {
        t.Field("defaultCarId", &CarSpawnPoint::defaultCarId).Field("spawnCustomCar", &CarSpawnPoint::spawnCustomCar);
        t.Field("carId", &CarSpawnPoint::carId);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription trailerSpawned;
    engine::Ref<engine::GameObject> spawned;
    engine::Ref<engine::kits::CarController> car;
    std::optional<hunt::CarState> carState;   // copies: the catalogue may be reloaded under us
    std::optional<hunt::TrailerState> trailerState;
};

}  // namespace hunt
