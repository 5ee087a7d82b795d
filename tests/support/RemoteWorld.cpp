/*
 * Prepares the shared state that the remote setup works on: the fetched flag, the run
 * configuration and three store components, each on an object of its own. A test points the
 * configuration at its server, makes a setup component and then steps frames until the service is
 * idle. Flag and configuration outlive a world, so they are reset at both ends.
 */
#include "tests/support/RemoteWorld.h"

#include <chrono>

namespace test {
namespace {

template <class T>
T& Store(const char* name) {
    auto& object = engine::GameObject::Create(name);
    return object.AddComponent<T>();
}

}  // namespace

RemoteWorld::RemoteWorld() {
    hunt::RemoteSetup::isValuesFetched = false;
    Configure("", "");
    Store<hunt::AdsDataManager>("AdsDataManager");
    Store<hunt::GameTunner>("GameTunner");
    Store<hunt::OfflineAdDealer>("OfflineAdDealer");
}

RemoteWorld::~RemoteWorld() {
    hunt::RemoteSetup::isValuesFetched = false;
    Configure("", "");
}

void RemoteWorld::Configure(const std::string& base, const std::string& caFile, int timeoutMs) {
    auto& config = hunt::RemoteRunConfiguration::Instance();
    config.loaded = true;
    config.startingLink = base;
    // Replaced as a whole first, so no web option from an earlier call survives; only then are the
    // certificate file and the timeout filled in.
    config.web = {};
    config.web.caFile = caFile;
    config.web.timeout = std::chrono::milliseconds(timeoutMs);
    config.adsTestMode = config.engineTestMode = false;
}

hunt::RemoteSetup& RemoteWorld::MakeSetup(std::vector<hunt::StringsRetirvialData> entries, std::string project) {
    auto& object = engine::GameObject::Create("RemoteSetup");
    object.SetActive(false);   // its fields are set before it wakes
    auto& setup = object.AddComponent<hunt::RemoteSetup>();
    setup.remote_Project_ID = std::move(project);
    setup.stringsRetirvialData = std::move(entries);
    object.SetActive(true);
    return setup;
}

bool RemoteWorld::FinishFetch() {
    // The limit is real time, because the stepped frames pass as fast as they can be run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    Step(0.01);
    while (hunt::RemoteSetupService::Get().Busy() && std::chrono::steady_clock::now() < deadline) Step(0.01);
    // True means only that the service is idle, not that the fetch succeeded; false means the time
    // ran out.
    return !hunt::RemoteSetupService::Get().Busy();
}

hunt::StringsRetirvialData RemoteWorld::Entry(hunt::RemoteData kind, std::string file, std::string data) {
    return {kind, std::move(file), std::move(data)};
}

}  // namespace test
