/*
 * Copies the device's memory and the configured floor into static figures that outlive the
 * component. Awake publishes with the memory still 0, and Start publishes again once it is
 * measured. Only the manager held in `instance` may write, and OnDestroy leaves `last` untouched.
 */
#include "game/services/ads/PerformanceManager.h"

#include "engine/os/OperatingSystem.h"

namespace hunt {

void PerformanceManager::Describe(engine::FieldTable<PerformanceManager>& t) {
    t.Field("minimum_Memeory_Allowing_Ads", &PerformanceManager::minimum_Memeory_Allowing_Ads);
}

void PerformanceManager::ResetForNewRun() {
    instance = nullptr;
    last = {};
}

void PerformanceManager::Awake() {
    if (!instance) instance = this;
    Publish();
}

void PerformanceManager::Start() {
    auto& system = engine::os::OperatingSystem::Current();
    lowMemory = system.lowMemory.Subscribe([] { engine::os::OperatingSystem::Current().UnloadUnusedAssets(); });
    systemMemory = system.SystemMemoryMegabytes();
    Publish();
}

void PerformanceManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void PerformanceManager::Publish() const {
    if (instance.Get() != this) return;
    // Between Awake and Start the memory is 0, so CanHandleAnAd is false for a floor of 0 or more:
    // 0 > 0 fails.
    last = {true, systemMemory, minimum_Memeory_Allowing_Ads};
}

}  // namespace hunt
