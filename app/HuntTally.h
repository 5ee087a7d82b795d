#pragma once
// What a run of the hunt came to, for the app's closing lines: the money before and after, the
// kills by kind, what is left in the trunk, the quests progressed and completed.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/hunt/animals/Animal.h"

namespace hunt::app {

class HuntTally {
public:
    HuntTally();   // counts kills from now on
    ~HuntTally();
    HuntTally(const HuntTally&) = delete;
    HuntTally& operator=(const HuntTally&) = delete;

    // Reads the money of the first wallet of the run: each frame until a scene with one loads.
    void WatchWallet();
    // The closing lines, one per fact.
    std::vector<std::string> Lines() const;

    const std::map<std::string, int>& Kills() const { return kills; }
    // "hunt: quests: progressed <id> <done>/<count>, ...; completed <id>, ..." against the saved
    // quests as the hunt began.
    std::string QuestsLine() const;

private:
    std::vector<engine::Subscription> subscriptions;
    std::map<std::string, int> kills;              // by kind, in name order
    std::vector<engine::Ref<Animal>> counted;      // the dead already counted, while they live
    struct QuestState {
        int progress = 0;
        int64_t completedAt = 0;
    };
    std::vector<QuestState> questsBefore;   // by catalogue index, read with the first wallet
    int moneyBefore = 0;
    bool hadWallet = false;
};

}  // namespace hunt::app
