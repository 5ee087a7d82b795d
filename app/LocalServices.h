#pragma once
// The platform services of a run: the offline stand-ins, installed while the app runs.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/os/LocalOperatingSystem.h"
#include "engine/sdk/AnalyticsFile.h"
#include "engine/sdk/AppAnalytics.h"
#include "engine/sdk/EngineAnalytics.h"
#include "engine/sdk/GameServices.h"
#include "engine/sdk/LocalConsentPlatform.h"
#include "engine/sdk/LocalMobileAds.h"
#include "engine/sdk/ProgressionAnalytics.h"

namespace hunt::app {

class LocalServices {
public:
    // Files beside the saved profile `prefs`, named after it: "<stem>-analytics.jsonl" and
    // "<stem>-achievements.db".
    explicit LocalServices(const std::filesystem::path& prefs);
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    static std::filesystem::path AnalyticsPath(const std::filesystem::path& prefs);
    static std::filesystem::path AchievementsPath(const std::filesystem::path& prefs);

    // The closing line: how many analytics lines this run wrote; none when it wrote none.
    std::string SummaryLine() const;

private:
    engine::sdk::AnalyticsFile file;
    engine::sdk::LocalEngineAnalytics engineAnalytics;
    engine::sdk::LocalAppAnalytics appAnalytics;
    engine::sdk::LocalProgressionAnalytics progression;
    engine::sdk::LocalGameServices gameServices;
    engine::sdk::LocalMobileAds ads;
    engine::sdk::LocalConsentPlatform consent;
    engine::os::LocalOperatingSystem system;
};

}  // namespace hunt::app
