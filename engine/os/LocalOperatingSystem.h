#pragma once
#include "engine/os/OperatingSystem.h"

namespace engine::os {

// The desktop the game runs on here: links and shares are logged, not sent anywhere; memory is
// the machine's; the density and the application's names are settings.
class LocalOperatingSystem : public OperatingSystem {
public:
    struct Settings {
        std::string identifier = "com.hunt.game";
        std::string productName = "Hunt";
        std::string version = "1.0";
        // Empty: the folder of the prefs store.
        std::filesystem::path persistentDataPath;
        float dpi = 160;
        std::string companyName = "Hunt Studio";
    };

    LocalOperatingSystem() = default;
    explicit LocalOperatingSystem(Settings settings) : settings(std::move(settings)) {}

    ApplicationInfo Application() const override;
    int64_t SystemMemoryMegabytes() const override;
    float Dpi() const override { return settings.dpi; }
    void SetNeverSleep(bool on) override { neverSleep = on; }
    bool NeverSleeps() const override { return neverSleep; }
    void UnloadUnusedAssets() override;

protected:
    bool Open(const std::string& url) override;
    bool StartShare(const ShareRequest& request) override;

private:
    Settings settings;
    bool neverSleep = false;
};

}  // namespace engine::os
