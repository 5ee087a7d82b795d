#pragma once
// A world for the remote setup: the three stores, a setup component made with the caller's list,
// and the run configuration pointed at a loopback server.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/general/AdsDataManager.h"
#include "game/services/offlineads/OfflineAdDealer.h"
#include "game/services/remoteconfig/GameTunner.h"
#include "game/services/remoteconfig/RemoteRunConfiguration.h"
#include "game/services/remoteconfig/RemoteSetup.h"
#include "game/services/remoteconfig/RemoteSetupService.h"
#include "tests/support/World.h"

namespace test {

class RemoteWorld : public World {
public:
    RemoteWorld();
    ~RemoteWorld();

    // The run configuration as a fresh run has it, fetching from `base` and trusting `caFile`.
    void Configure(const std::string& base, const std::string& caFile, int timeoutMs = 3000);

    hunt::AdsDataManager& ads() { return *hunt::AdsDataManager::Instance(); }
    hunt::GameTunner& tuning() { return *hunt::GameTunner::Instance(); }
    hunt::OfflineAdDealer& dealer() { return *hunt::OfflineAdDealer::Instance(); }

    // A setup component in the active scene with these texts; its fetch starts at once.
    hunt::RemoteSetup& MakeSetup(std::vector<hunt::StringsRetirvialData> entries, std::string project = "proj");
    // Steps frames until the fetch has ended, for at most a few seconds of the wall clock.
    bool FinishFetch();

    static hunt::StringsRetirvialData Entry(hunt::RemoteData kind, std::string file, std::string data = "");

    engine::LogCapture log;
};

}  // namespace test
