/*
 * Finds the achievements a kill counts for, in a table that is loaded once and shared.
 */
#include "game/services/gameservices/KillAchievements.h"

#include <algorithm>

#include "engine/data/Resources.h"

namespace hunt {

void KillGroup::Describe(engine::FieldTable<KillGroup>& t) {
    t.Field("animals", &KillGroup::animals);
    t.Field("firstKill", &KillGroup::firstKill);
    t.Field("level1", &KillGroup::level1);
    t.Field("level2", &KillGroup::level2);
    t.Field("level3", &KillGroup::level3);
    t.Field("level4", &KillGroup::level4);
    t.Field("topTier", &KillGroup::topTier);
}

KillAchievements* KillAchievements::Get() {
    // A failed load leaves `table` empty, so the next call tries again.
    if (KillAchievements* loaded = table.Get()) return loaded;
    table = engine::Resources::Load<KillAchievements>(RESOURCE);
    return table.Get();
}

// The first group listing the kind wins, even if a later one lists it too. The result points into
// `groups` and holds until that vector changes.
const KillGroup* KillAchievements::Find(AnimalType type) const {
    for (const auto& group : groups)
        if (std::find(group.animals.begin(), group.animals.end(), type) != group.animals.end()) return &group;
    return nullptr;
}

}  // namespace hunt
