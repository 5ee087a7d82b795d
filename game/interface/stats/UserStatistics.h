#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "game/hunt/animals/AnimalType.h"
#include "game/hunt/core/SingletoneBehaviour.h"

namespace hunt {

class Animal;

// The kill statistics: bullet kills of each animal kind for the life of the installation. Lives
// across scene loads; the first one created stays the one that counts.
class UserStatistics : public SingletoneBehaviour<UserStatistics> {
    ENGINE_TYPE(UserStatistics, engine::Behaviour)
public:
    static constexpr const char* PREFS_TAG = "statistics";

    static UserStatistics* Instance() { return static_cast<UserStatistics*>(SingletoneBehaviour::Instance()); }
    UserStatistics* GetInstance() const override { return Instance(); }

    static int GetKilledAnimals(AnimalType type);
    static void AddKilledAnimals(AnimalType type);
    // The saved count's key for a kind: the hash of "statistics_<member name>".
    static std::string Key(AnimalType type);
    // The kind's member name; its number for a value outside the members.
    static std::string KindName(AnimalType type);

    static void Describe(engine::FieldTable<UserStatistics>&) {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAnimalHit(Animal& animal);
    bool duplicate = false;   // another one counts: this one destroys itself
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace hunt
