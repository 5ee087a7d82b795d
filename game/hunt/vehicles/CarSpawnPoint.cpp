/*
 * Spawns one car per spawn point from a catalogue entry chosen by id, and keeps copies of the
 * car's and trailer's states for the tonnage sum. The trailer's state arrives through a global
 * event, not from the catalogue.
 */
#include "game/hunt/vehicles/CarSpawnPoint.h"

#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/math/Saturate.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/prefs/PlayerInfo.h"

namespace hunt {

int CarSpawnPoint::Tonnage() const { return TonnageOf(CarState(), TrailerState()); }

int CarSpawnPoint::TonnageOf(const hunt::CarState* car, const hunt::TrailerState* trailer) {
    return engine::SaturatingAdd(car ? car->tonnage : 0, trailer ? trailer->additionalTonnage : 0);
}

void CarSpawnPoint::OnEnable() {
    // Subscribed before the car is made, as its trailer can be announced while Instantiate is
    // still running.
    trailerSpawned = GlobalEvents::onTrailerSpawned.Subscribe(
        [this](const hunt::TrailerState& state, engine::GameObject&) { trailerState = state; });
    if (spawned) return;   // a re-enabled spawn point keeps its live car
    // The default is written to the profile even when a custom car is spawned.
    if (PlayerInfo::CurrentCar().empty()) PlayerInfo::SetCurrentCar(defaultCarId);
    const std::string id = spawnCustomCar ? carId : PlayerInfo::CurrentCar();
    auto* cars = CarsSettings::Instance();
    const hunt::CarState* found = cars ? cars->FindById(id) : nullptr;
    if (!found) {
        carState.reset();
        engine::Log::Error(NO_CAR + id);
        return;
    }
    carState = *found;
    auto* tmpl = carState->template_.Get();
    if (!tmpl) {
        engine::Log::Error(NO_TEMPLATE + id);
        return;
    }
    auto* copy = engine::Instantiate(*tmpl, transform().position(), transform().rotation());
    if (!copy) return;
    spawned = copy;
    // Set before the announcement, so listeners already find the car here.
    car = copy->GetComponent<engine::kits::CarController>();
    GlobalEvents::OnCarSpawned(*carState, *copy);
}

void CarSpawnPoint::OnDisable() { trailerSpawned.Reset(); }

}  // namespace hunt
