#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/FieldTable.h"
#include "game/hunt/animals/AnimalType.h"

namespace hunt {

// One kill group's achievements: the kinds that count for it and its six platform ids.
struct KillGroup {
    std::vector<AnimalType> animals;
    std::string firstKill;
    std::string level1;
    std::string level2;
    std::string level3;
    std::string level4;
    std::string topTier;   // best hunter, or level 5 for the groups without one

    static void Describe(engine::FieldTable<KillGroup>& t);
};

// The kill table of the achievements, Services/KillAchievements: configuration, since the ids are
// issued by the platform.
class KillAchievements : public engine::Asset {
    ENGINE_TYPE(KillAchievements, engine::Asset)
public:
    static constexpr const char* RESOURCE = "Services/KillAchievements";

    // Loaded on first use and kept; none (logged by the loader) while the resource is missing.
    static KillAchievements* Get();

    std::vector<KillGroup> groups;

    // The group of a kind, or none for kinds that earn nothing.
    const KillGroup* Find(AnimalType type) const;

    static void Describe(engine::FieldTable<KillAchievements>& t) { t.Field("groups", &KillAchievements::groups); }

private:
    static inline engine::Ref<KillAchievements> table;
};

}  // namespace hunt
