/*
 * Collects the facts of a run while it plays and words them at its end. Kills come in through the
 * hit event, while the starting money and quest states are copied once, by a frame task, when a
 * wallet is first found. Lines reads the final values from the live objects and compares them with
 * those copies, so it has to be called while the last scene is still loaded.
 */
#include "app/HuntTally.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "game/hunt/animals/AnimalType.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/hunt/vehicles/CarTrunkController.h"
#include "game/interface/quests/Quests.h"

namespace hunt::app {
namespace {
// Past this many remembered carcasses the gone ones are dropped, so an hour of hunting holds a
// handful, not every animal ever shot.
constexpr size_t kCountedPrune = 64;
}  // namespace

HuntTally::HuntTally() {
    // The handler captures `this`, so the tally must stay at one address while subscribed; copying
    // is deleted in the header.
    subscriptions.push_back(GlobalEvents::onAnimalHit.Subscribe([this](Animal& animal, Bullet&) {
        if (!animal.IsDead()) return;
        // A carcass can be hit again; it was one kill.
        for (auto& c : counted)
            if (c.Get() == &animal) return;
        // Runs before the new carcass is added and drops only references whose animal is gone.
        // Those still present must stay, or another hit would count them twice, so the list can
        // grow past the limit.
        if (counted.size() >= kCountedPrune)
            counted.erase(std::remove_if(counted.begin(), counted.end(), [](const auto& r) { return !r.Get(); }), counted.end());
        counted.emplace_back(&animal);
        ++kills[std::string(AnimalTypeName(animal.animalType))];
    }));
}

// Members are destroyed in reverse order and `subscriptions` is declared first, so without this
// the handler would outlive the map and list it writes to.
HuntTally::~HuntTally() { subscriptions.clear(); }

// Needs a current Runtime, and the tally must outlive the waiting task, which writes to its
// members.
void HuntTally::WatchWallet() {
    engine::Runtime::Current().AddFrameTask([this] {
        auto* wallet = engine::FindObjectOfType<PlayerMoney>();
        // Returning true keeps the task for the next frame, false ends it, so a later wallet never
        // replaces the starting values.
        if (!wallet) return true;
        hadWallet = true;
        moneyBefore = wallet->Money();
        if (auto* quests = Quests::Instance())
            for (const Quest& q : quests->quests) questsBefore.push_back({q.CompletedCount(), q.LastCompletedDate()});
        return false;
    });
}

std::vector<std::string> HuntTally::Lines() const {
    std::vector<std::string> lines;
    // Both are needed: a starting sum to compare with and a wallet in the final scene to read.
    if (auto* wallet = engine::FindObjectOfType<PlayerMoney>(); wallet && hadWallet) {
        const int after = wallet->Money();
        // Subtracted in 64 bits so that two distant ints cannot overflow. From 500 to 350 it
        // prints "(-150)".
        lines.push_back(fmt::format("hunt: money {} before, {} after ({:+})", moneyBefore, after,
                                    static_cast<int64_t>(after) - moneyBefore));
    }
    auto* trunk = engine::FindObjectOfType<CarTrunkController>();
    // A scene without a hunt in it (a menu) has nothing to tell.
    if (lines.empty() && !trunk && kills.empty()) return lines;
    std::string list;
    for (auto& [kind, count] : kills) list += fmt::format("{}{} {}", list.empty() ? "" : ", ", kind, count);
    lines.push_back(fmt::format("hunt: kills: {}", list.empty() ? "none" : list));
    if (trunk)
        lines.push_back(fmt::format("hunt: trunk: weight {}, worth {}", trunk->TotalWeight(), trunk->TotalReward()));
    if (hadWallet) lines.push_back(QuestsLine());
    return lines;
}

std::string HuntTally::QuestsLine() const {
    std::string progressed, completed;
    const Quests* quests = Quests::Instance();
    // Quests are matched by index, so only those present in both lists are compared.
    const size_t known = quests ? std::min(quests->quests.size(), questsBefore.size()) : 0;
    for (size_t i = 0; i < known; ++i) {
        const Quest& q = quests->quests[i];
        const QuestState& before = questsBefore[i];
        const int now = q.CompletedCount();
        // The date tells a quest completed during the run from one that was already complete at
        // its start. An unfinished quest counts as progressed only above its starting count, taken
        // as at least 0: from 2 to 3 of 5 prints "3/5" after its id.
        if (now == Quest::COMPLETED && q.LastCompletedDate() != before.completedAt)
            completed += fmt::format("{}{}", completed.empty() ? "" : ", ", q.id);
        else if (now != Quest::COMPLETED && now > std::max(before.progress, 0))
            progressed += fmt::format("{}{} {}/{}", progressed.empty() ? "" : ", ", q.id, now, q.count);
    }
    return fmt::format("hunt: quests: progressed {}; completed {}", progressed.empty() ? "none" : progressed,
                       completed.empty() ? "none" : completed);
}

}  // namespace hunt::app
