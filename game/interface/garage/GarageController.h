#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "game/hunt/catalogues/CarsSettings.h"
#include "game/hunt/helpers/MouseOrbitImproved.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/hunt/vehicles/TrailerSpawner.h"

namespace hunt {

class GarageGuiController;

// The garage's turntable: a model of every car, the one on show with the trailer on preview,
// the camera distance, and choosing and buying cars and trailers.
class GarageController : public engine::Behaviour {
    ENGINE_TYPE(GarageController, engine::Behaviour)
public:
    static constexpr const char* NO_CARS = "The garage has no cars to show";
    static constexpr const char* NO_PART = "The garage has no {} in its scene; {}";
    static constexpr const char* NO_MODEL = "Car {} has no garage model";
    static constexpr const char* NOT_OPEN = "Cannot choose {}: it is not unlocked";

    engine::Ref<engine::Transform> carsSpawn;   // the turntable
    float defaultCameraDistance = 6;
    float cameraDistanceWithTrailer = 10;

    int CarIndex() const { return carIndex; }
    // The car on show, none while the catalogue has no cars.
    const hunt::CarState* CurrentCar() const;
    TrailerSpawner* trailerSpawner() const { return spawner.Get(); }
    // The trailer on preview, or none.
    const hunt::TrailerState* TrailerState() const;
    int TrailerIndex() const { return trailerIndex; }
    int CarCount() const { return static_cast<int>(cars.size()); }
    // The model of car `index`; none outside the list or for a car without one.
    engine::GameObject* CarObject(int index) const;

    void OnCarSelected(int index);
    void ApplySelectedCar();
    void OnBuySelectedCar() { OnCarBought(carIndex); }
    void OnCarBought(int index);
    void SelectCurrentTrailer();
    void OnTrailerSelected(int index);
    void OnTrailerChanged(int index);
    void OnTrailerBought(int index);
    void ResetCar();
    void ExitGame();

    static void Describe(engine::FieldTable<GarageController>& t);

protected:
    void OnEnable() override;
    void Update() override;

private:
    // Each model is made once, under a parent that is never active, so no part of it (the game
    // trailer of its spawner in particular) wakes before it is made a garage model.
    void BuildModels();
    int TrailerIndexOf(const std::string& id) const;
    GarageGuiController* Panel();
    void ShowTrailers();   // the panel's trailer buttons, when there is a panel

    engine::Ref<CarsSettings> carSettings;
    engine::Ref<GarageGuiController> uiController;
    engine::Ref<MouseOrbitImproved> orbitCamera;
    engine::Ref<PlayerMoney> money;
    std::vector<hunt::CarState> cars;   // copies, in catalogue order
    std::vector<engine::Ref<engine::GameObject>> carsObjects;
    bool built = false;
    int carIndex = 0;
    int trailerIndex = -1;   // into the catalogue's trailers
    engine::Ref<TrailerSpawner> spawner;
};

}  // namespace hunt
