#pragma once
// What a run of the hunt came to, for the app's closing lines: the money before and after, the
// kills by kind, what is left in the trunk.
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

private:
    std::vector<engine::Subscription> subscriptions;
    std::map<std::string, int> kills;              // by kind, in name order
    std::vector<engine::Ref<Animal>> counted;      // the dead already counted, while they live
    int moneyBefore = 0;
    bool hadWallet = false;
};

}  // namespace hunt::app
