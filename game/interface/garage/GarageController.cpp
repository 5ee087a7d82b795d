/*
 * Runs the garage's state: which car and trailer are on show, which are saved as the player's
 * choice, and what is bought. The first enabling copies the cars, builds their models and shows
 * the saved car; after that the panel drives everything by index. Showing a car or previewing a
 * trailer changes only carIndex, trailerIndex and the scene, while ApplySelectedCar and
 * OnTrailerChanged write the choice to PlayerInfo. Cars are read from the copied list and trailers
 * from the catalogue itself, so the two kinds of index are checked against different lists.
 */
#include "game/interface/garage/GarageController.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "engine/math/Math.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/interface/garage/GarageGuiController.h"
#include "game/interface/shop/GUISettings.h"
#include "game/interface/shop/ShopBehaviour.h"

namespace hunt {
namespace {
constexpr float kCameraEasing = 3;   // of the orbit distance, per second

// Finds a part of the scene; a missing one is logged and gives an empty ref, so the code that uses
// the part has to check it.
template <class T>
engine::Ref<T> ScenePart(const char* name, const char* without) {
    T* found = engine::FindObjectOfType<T>();
    if (!found) engine::Log::Warning(fmt::format(GarageController::NO_PART, name, without));
    return found;
}
}  // namespace

void GarageController::Describe(engine::FieldTable<GarageController>& t) {
    using G = GarageController;
    t.Field("carsSpawn", &G::carsSpawn).Field("defaultCameraDistance", &G::defaultCameraDistance);
    t.Field("cameraDistanceWithTrailer", &G::cameraDistanceWithTrailer);
    t.Method("OnCarSelected", &G::OnCarSelected).Method("ApplySelectedCar", &G::ApplySelectedCar);
    t.Method("OnBuySelectedCar", &G::OnBuySelectedCar).Method("OnCarBought", &G::OnCarBought);
    t.Method("SelectCurrentTrailer", &G::SelectCurrentTrailer).Method("OnTrailerSelected", &G::OnTrailerSelected);
    t.Method("OnTrailerChanged", &G::OnTrailerChanged).Method("OnTrailerBought", &G::OnTrailerBought);
    t.Method("ResetCar", &G::ResetCar).Method("ExitGame", &G::ExitGame);
}

// carIndex starts at 0 even when there are no cars, so the check against CarCount() is what gives
// null for an empty garage.
const hunt::CarState* GarageController::CurrentCar() const {
    return carIndex >= 0 && carIndex < CarCount() ? &cars[static_cast<size_t>(carIndex)] : nullptr;
}

// An index of -1 or past the catalogue reads as no trailer. The trailer methods rely on this: they
// store the index they were given, then ask here whether it names a trailer.
const hunt::TrailerState* GarageController::TrailerState() const {
    const CarsSettings* settings = carSettings.Get();
    if (!settings || trailerIndex < 0 || static_cast<size_t>(trailerIndex) >= settings->trailers.size()) return nullptr;
    return &settings->trailers[static_cast<size_t>(trailerIndex)];
}

engine::GameObject* GarageController::CarObject(int index) const {
    return index >= 0 && static_cast<size_t>(index) < carsObjects.size() ? carsObjects[static_cast<size_t>(index)].Get()
                                                                         : nullptr;
}

int GarageController::TrailerIndexOf(const std::string& id) const {
    const CarsSettings* settings = carSettings.Get();
    const hunt::TrailerState* found = settings && !id.empty() ? settings->FindTrailerById(id) : nullptr;
    // The index is the distance from the start of the vector, which needs FindTrailerById to
    // return a pointer into that same vector and not to a copy.
    return found ? static_cast<int>(found - settings->trailers.data()) : -1;
}

void GarageController::OnEnable() {
    carSettings = CarsSettings::Instance();
    // Each part is searched for only while its ref is empty, so a later enabling can still pick up
    // one that was missing before.
    if (!money) money = ScenePart<PlayerMoney>("wallet", "nothing can be bought");
    if (!uiController) uiController = ScenePart<GarageGuiController>("car panel", "nothing is shown of the cars");
    if (!orbitCamera) orbitCamera = ScenePart<MouseOrbitImproved>("orbit camera", "the view keeps its distance");
    if (built) return;   // the models and the car on show stay from the first visit
    built = true;

    // A player with no current gun gets the first of the catalogue.
    if (PlayerInfo::CurrentGun().empty()) {
        const ZavuravGunsSettings* guns = ZavuravGunsSettings::Instance();
        if (guns && !guns->guns.empty()) PlayerInfo::SetCurrentGun(guns->guns.front().id);
    }
    const CarsSettings* settings = carSettings.Get();
    cars = settings ? settings->cars : std::vector<hunt::CarState>{};
    if (cars.empty()) {
        engine::Log::Warning(NO_CARS);
        return;
    }
    // Saved before the search below, so a new player's saved car is the first one from here on.
    if (PlayerInfo::CurrentCar().empty()) PlayerInfo::SetCurrentCar(cars.front().id);
    // Stays 0 when the saved id matches no car, so a car dropped from the catalogue leads to the
    // first one being shown.
    carIndex = 0;
    const std::string saved = PlayerInfo::CurrentCar();
    for (size_t i = 0; i < cars.size(); ++i)
        if (cars[i].id == saved) carIndex = static_cast<int>(i);
    // The models must exist before the selection, which switches one of them on and takes its
    // spawner.
    BuildModels();
    OnCarSelected(carIndex);
}

void GarageController::BuildModels() {
    engine::Transform* turntable = carsSpawn ? carsSpawn.Get() : &transform();
    auto& staging = engine::GameObject::Create("GarageModels", turntable);
    staging.SetActive(false);
    // Sized for all cars at once so that a model's index equals its car's index. If the second of
    // three cars has no template, slot 1 stays empty and the third model is still at 2.
    carsObjects.assign(cars.size(), nullptr);
    for (size_t i = 0; i < cars.size(); ++i) {
        const engine::GameObject* tmpl = cars[i].garageTemplate.Get();
        if (!tmpl) {
            engine::Log::Warning(fmt::format(NO_MODEL, cars[i].id));
            continue;
        }
        engine::GameObject* model =
            engine::Instantiate(*tmpl, turntable->position(), turntable->rotation(), &staging.transform());
        if (!model) continue;
        // Switched off while still under the inactive parent: moved to the turntable active, the
        // model would wake there, and every car would show at once.
        model->SetActive(false);
        // The garage asks for its trailers itself, as garage models: a spawner left to its own
        // would hitch a game trailer and announce it.
        for (auto* s : model->GetComponentsInChildren<TrailerSpawner>(true)) s->spawnTrailer = false;
        model->transform().SetParent(turntable);
        carsObjects[i] = model;
    }
    engine::Destroy(&staging);
}

void GarageController::OnCarSelected(int index) {
    if (index < 0 || index >= CarCount()) return;
    // The preview of the car shown before goes, that of this car too when it is shown again.
    if (auto* previous = spawner.Get()) previous->ClearTrailer();
    // Set only after the old preview is cleared, as spawner still belongs to the car shown before
    // until it is replaced below.
    carIndex = index;
    for (size_t i = 0; i < carsObjects.size(); ++i)
        if (auto* model = carsObjects[i].Get()) model->SetActive(static_cast<int>(i) == index);
    engine::GameObject* shown = CarObject(index);
    spawner = shown ? shown->GetComponentInChildren<TrailerSpawner>(true) : nullptr;
    // Taken from the saved trailer, so a trailer that was only previewed on the last car is not
    // carried over to this one.
    trailerIndex = TrailerIndexOf(PlayerInfo::CurrentTrailer());
    if (auto* s = spawner.Get()) {
        const hunt::TrailerState* trailer = TrailerState();
        s->SpawnTrailer(false, trailer ? trailer->id : std::string());
    }
}

// Eases the camera towards the distance for the current view, farther out while a trailer is on
// preview.
void GarageController::Update() {
    auto* camera = orbitCamera.Get();
    if (!camera) return;
    const float target = TrailerState() ? cameraDistanceWithTrailer : defaultCameraDistance;
    // Moves by a share of the remaining gap: at 0.02 s a frame the share is 0.06, so from 6
    // towards 10 the first step gives 6.24. The clamp makes a frame longer than a third of a
    // second land on the target instead of overshooting it.
    camera->distance += (target - camera->distance) * engine::Math::Clamp01(kCameraEasing * engine::Time::deltaTime());
}

void GarageController::ApplySelectedCar() {
    const hunt::CarState* car = CurrentCar();
    if (!car) return;
    // Showing a locked car is allowed, saving it as the player's car is not.
    if (!IsOpen(car->lockType, car->Unlocked())) {
        engine::Log::Warning(fmt::format(NOT_OPEN, car->id));
        return;
    }
    PlayerInfo::SetCurrentCar(car->id);
}

void GarageController::OnCarBought(int index) {
    if (index < 0 || index >= CarCount()) return;
    const hunt::CarState& car = cars[static_cast<size_t>(index)];
    // Only money cars are bought here, and none twice.
    if (car.lockType != LockType::DEFAULT || car.Unlocked()) return;
    // The payment comes first: when Spend fails, the car stays as it was and the panel is not
    // refreshed.
    if (!ShopBehaviour::Spend(money.Get(), car.cost)) return;
    car.SetUnlocked(true);
    if (auto* panel = Panel()) panel->UpdateCarUI();
}

// Brings the preview back to the saved trailer; with none saved the index is -1, which clears the
// preview.
void GarageController::SelectCurrentTrailer() { OnTrailerSelected(TrailerIndexOf(PlayerInfo::CurrentTrailer())); }

GarageGuiController* GarageController::Panel() {
    // Either may be enabled first: the one enabled first finds the other here.
    if (!uiController) uiController = engine::FindObjectOfType<GarageGuiController>();
    return uiController.Get();
}

void GarageController::ShowTrailers() {
    if (auto* panel = Panel()) panel->UpdateTrailerUI();
}

void GarageController::OnTrailerSelected(int index) {
    trailerIndex = index;
    const hunt::TrailerState* trailer = TrailerState();
    // Any index without a trailer is stored as -1, so TrailerIndex() has a single value for none.
    if (!trailer) trailerIndex = -1;
    if (auto* s = spawner.Get()) {
        // The old preview goes even when no new one follows, which is how an index of -1 empties
        // the hitch.
        s->ClearTrailer();
        if (trailer) s->SpawnTrailer(false, trailer->id);
    }
    ShowTrailers();
}

void GarageController::OnTrailerChanged(int index) {
    // Kept because the new index is stored before the lock check, as TrailerState() reads it from
    // there; a refusal puts the old one back.
    const int previous = trailerIndex;
    trailerIndex = index;
    const hunt::TrailerState* trailer = TrailerState();
    if (trailer && !IsOpen(trailer->lockType, trailer->Unlocked())) {
        engine::Log::Warning(fmt::format(NOT_OPEN, trailer->id));
        trailerIndex = previous;
        return;
    }
    if (!trailer) trailerIndex = -1;
    // An empty id is saved for no trailer, and TrailerIndexOf turns it back into -1.
    PlayerInfo::SetCurrentTrailer(trailer ? trailer->id : std::string());
    ShowTrailers();
}

void GarageController::OnTrailerBought(int index) {
    trailerIndex = index;
    const hunt::TrailerState* trailer = TrailerState();
    if (!trailer) {
        trailerIndex = -1;
        return;
    }
    // The same rule as for cars: only a money trailer that is still locked can be paid for.
    if (trailer->lockType != LockType::DEFAULT || trailer->Unlocked()) return;
    if (!ShopBehaviour::Spend(money.Get(), trailer->cost)) return;
    trailer->SetUnlocked(true);
    ShowTrailers();
}

// Returns to the saved car, and through OnCarSelected to the saved trailer as well. When the saved
// id matches no car, the one on show stays.
void GarageController::ResetCar() {
    const std::string saved = PlayerInfo::CurrentCar();
    for (int i = 0; i < CarCount(); ++i)
        if (cars[static_cast<size_t>(i)].id == saved) OnCarSelected(i);
}

void GarageController::ExitGame() { engine::Runtime::Current().Quit(); }

}  // namespace hunt
