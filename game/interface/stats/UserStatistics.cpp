#include "game/interface/stats/UserStatistics.h"

#include <fmt/format.h>

#include "engine/data/Prefs.h"
#include "engine/math/Saturate.h"
#include "game/hunt/animals/Animal.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/prefs/GenerateTag.h"

namespace hunt {

std::string UserStatistics::KindName(AnimalType type) {
    const std::string_view name = AnimalTypeName(type);
    return name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
}

std::string UserStatistics::Key(AnimalType type) { return GenerateTag::Key(fmt::format("{}_{}", PREFS_TAG, KindName(type))); }

int UserStatistics::GetKilledAnimals(AnimalType type) { return engine::Prefs::Current().GetInt(Key(type), 0); }

void UserStatistics::AddKilledAnimals(AnimalType type) {
    engine::Prefs::Current().SetInt(Key(type), engine::SaturatingAdd(GetKilledAnimals(type), 1));
}

void UserStatistics::Awake() {
    // Loading the first scene again makes a second one: it goes, and the first keeps counting.
    if (Instance() && Instance() != this) {
        duplicate = true;
        engine::Destroy(&gameObject());
        return;
    }
    SingletoneBehaviour::Awake();
    engine::DontDestroyOnLoad(gameObject());
}

void UserStatistics::OnEnable() {
    subscriptions.clear();
    if (duplicate) return;
    subscriptions.push_back(GlobalEvents::onAnimalHit.Subscribe([this](Animal& a, Bullet&) { OnAnimalHit(a); }));
}

void UserStatistics::OnDisable() { subscriptions.clear(); }

// A hit on a carcass is never reported, so each bullet kill counts once; trap kills never do.
void UserStatistics::OnAnimalHit(Animal& animal) {
    if (animal.IsDead()) AddKilledAnimals(animal.animalType);
}

}  // namespace hunt
