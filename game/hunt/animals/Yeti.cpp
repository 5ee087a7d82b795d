/*
 * Decides on enabling whether the rare animal is present and where it stands, and records for good
 * when it is picked up. OnEnable reads the saved flag first, and only an animal not yet found gets
 * a draw and a random place. The pickup event then leads to OnAnimalPickedUp, which sets the flag
 * that the next OnEnable reads.
 */
#include "game/hunt/animals/Yeti.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Prefs.h"
#include "game/hunt/animals/Animal.h"
#include "game/hunt/animals/SpawnPoints.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/services/gameservices/GameServicesInstance.h"

namespace hunt {

namespace {
constexpr const char kNoAnimal[] = "Yeti {} has no animal to control";
}  // namespace

// A key that was never stored reads as 0, so a new player has not found it.
bool Yeti::Killed() const { return engine::Prefs::Current().GetInt(prefsTag, 0) == 1; }
void Yeti::Killed(bool value) { engine::Prefs::Current().SetInt(prefsTag, value ? 1 : 0); }

void Yeti::OnEnable() {
    if (auto* animal = yetiAnimal.Get()) {
        auto& object = animal->gameObject();
        if (Killed()) {
            object.SetActive(false);
        } else {
            const float r = engine::Random::value();
            // With the default chance of 0.0001 a draw of 0.00005 shows the animal and 0.3 hides
            // it; spawnAlways overrides the draw.
            object.SetActive(r <= spawnChance || spawnAlways);
            object.transform().position(GetRandomPosition());
        }
    } else {
        engine::Log::Warning(fmt::format(kNoAnimal, gameObject().name));
    }
    pickedUp = GlobalEvents::onAnimalPickedUp.Subscribe([this](Animal& a) { OnAnimalPickedUp(a); });
}

void Yeti::OnDisable() { pickedUp.Reset(); }

engine::Vector3 Yeti::GetRandomPosition() {
    auto* points = GetComponentInChildren<SpawnPoints>(false);
    auto* animal = yetiAnimal.Get();
    const engine::Vector3 here = animal ? animal->transform().position() : transform().position();
    if (!points || points->spawnPoints.empty()) {
        engine::Log::Warning(std::string(NO_SPAWN_POINTS) + gameObject().name);
        return here;
    }
    const int count = static_cast<int>(points->spawnPoints.size());
    // Clamping keeps the index inside the list whatever the draw gives; the empty list has already
    // returned above.
    auto* point = points->spawnPoints[static_cast<size_t>(std::clamp(engine::Random::Range(0, count), 0, count - 1))].Get();
    if (!point) {
        engine::Log::Warning(std::string(NO_SPAWN_POINTS) + gameObject().name);
        return here;
    }
    return point->position();
}

void Yeti::OnAnimalPickedUp(Animal& animal) {
    // Pickups of other animals are ignored, and a find already recorded never unlocks the
    // achievement again.
    if (Killed() || yetiAnimal.Get() != &animal) return;
    Killed(true);
    // Without a live game-services front the find is only recorded.
    if (auto* services = GameServicesInstance::Instance()) services->UnlockAchievement(achievementId);
}

}  // namespace hunt
