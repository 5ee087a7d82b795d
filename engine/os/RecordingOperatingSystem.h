/*
 * Stands in for the system by answering from public fields a test can set beforehand, and by
 * appending accepted links and shares to vectors it can read afterwards. Requests still come
 * through the base class's OpenURL and Share, so refused ones leave no record.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/os/OperatingSystem.h"

namespace engine::os {

// The system for tests: every figure is the test's to set; links and shares are kept.
class RecordingOperatingSystem : public engine::sdk::InstalledWhileAlive<OperatingSystem> {
public:
    ApplicationInfo Application() const override { return application; }
    int64_t SystemMemoryMegabytes() const override { return memoryMegabytes; }
    float Dpi() const override { return dpi; }
    void SetNeverSleep(bool on) override { neverSleep = on; }
    bool NeverSleeps() const override { return neverSleep; }
    void UnloadUnusedAssets() override { ++unloads; }

    ApplicationInfo application{"com.hunt.test", "Hunt", "1.0", {}, "Hunt Studio"};
    int64_t memoryMegabytes = 4096;
    float dpi = 160;
    bool neverSleep = false;
    int unloads = 0;
    std::vector<std::string> opened;
    std::vector<ShareRequest> shared;

protected:
    // Returning true makes OpenURL report success; `opened` keeps call order and repeats.
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    bool StartShare(const ShareRequest& request) override {
        shared.push_back(request);
        return true;
    }
};

}  // namespace engine::os
