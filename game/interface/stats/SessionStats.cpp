/*
 * Keeps a running tally of picked-up animals. Awake makes one entry per kind from the rows below
 * this object, each pickup event adds to the entry and the total, and Refresh copies the numbers
 * into the texts. A kind without a row is left out of the total as well.
 */
#include "game/interface/stats/SessionStats.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/math/Saturate.h"
#include "game/hunt/animals/Animal.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/interface/stats/UserStatistics.h"

namespace hunt {

void SessionStats::Awake() {
    items.clear();
    for (auto* row : GetComponentsInChildren<SessionStatsItem>(true)) {
        // Two rows of one kind share its entry; the first made it.
        if (!animals.try_emplace(row->animal).second)
            engine::Log::Warning(fmt::format(DUPLICATE_ROW, UserStatistics::KindName(row->animal)));
        items.emplace_back(row);
    }
    source = GetComponent<engine::AudioSource>();
    // The callback holds a bare this, so OnDestroy has to reset the subscription.
    pickedUp = GlobalEvents::onAnimalPickedUp.Subscribe([this](Animal& a) { OnAnimalPickedUp(a); });
    Refresh();
}

void SessionStats::OnDestroy() {
    animals.clear();
    pickedUp.Reset();
}

void SessionStats::OnAnimalPickedUp(Animal& animal) {
    if (auto it = animals.find(animal.animalType); it != animals.end()) {
        const int reward = animal.reward.rewardMoney;
        // Two pickups worth 40 and 60 leave this kind at count 2 and reward 100, with the total up
        // by 100.
        it->second.count = engine::SaturatingAdd(it->second.count, 1);
        it->second.totalReward = engine::SaturatingAdd(it->second.totalReward, reward);
        total = engine::SaturatingAdd(total, reward);
        if (auto* sound = source.Get()) sound->Play();
    }
    Refresh();
}

void SessionStats::Refresh() {
    if (auto* label = totalText.Get()) label->text = std::to_string(total);
    for (auto& ref : items) {
        SessionStatsItem* row = ref.Get();
        // A row may be gone before the tally is; the others are still filled.
        if (!row) continue;
        auto it = animals.find(row->animal);
        const AnimalStat stat = it == animals.end() ? AnimalStat{} : it->second;
        if (auto* label = row->count.Get()) label->text = engine::FormatText("x{0}", {stat.count});
        if (auto* label = row->total.Get()) label->text = std::to_string(stat.totalReward);
    }
    // Fires on each refresh, not only on a change: once from Awake, and also after a pickup that
    // was not counted.
    onTotalUpdate.Invoke(std::to_string(total));
}

}  // namespace hunt
