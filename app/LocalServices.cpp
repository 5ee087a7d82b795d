/*
 * Owns the run's offline services and registers a pointer to each for as long as the object lives.
 * The three analytics services write to one shared file, whose line count gives the closing line.
 * The registrations are process-wide, so two of these objects must not overlap: the first one
 * destroyed would clear the other's.
 */
#include "app/LocalServices.h"

#include <fmt/format.h>

#include "engine/data/Prefs.h"
#include "game/services/ads/AdsStarter.h"
#include "game/services/ads/PerformanceManager.h"

namespace hunt::app {

namespace {

constexpr const char kSummary[] = "hunt: analytics: {} events written";

// stem() drops the extension and += adds no separator: "saves/prefs.db" with "-analytics.jsonl"
// gives "saves/prefs-analytics.jsonl".
std::filesystem::path Beside(const std::filesystem::path& prefs, const char* suffix) {
    auto name = prefs.stem();
    name += suffix;
    return prefs.parent_path() / name;
}

}  // namespace

std::filesystem::path LocalServices::AnalyticsPath(const std::filesystem::path& prefs) {
    return Beside(prefs, "-analytics.jsonl");
}

std::filesystem::path LocalServices::AchievementsPath(const std::filesystem::path& prefs) {
    return Beside(prefs, "-achievements.db");
}

// Members are built in the header's order, so `file` has to stay declared ahead of the three
// analytics services that take it.
LocalServices::LocalServices(const std::filesystem::path& prefs)
    : file(AnalyticsPath(prefs)),
      engineAnalytics(file),
      appAnalytics(file),
      progression(file),
      gameServices(engine::Prefs::Open(AchievementsPath(prefs))) {
    engine::sdk::EngineAnalytics::Install(&engineAnalytics);
    engine::sdk::AppAnalytics::Install(&appAnalytics);
    engine::sdk::ProgressionAnalytics::Install(&progression);
    engine::sdk::GameServices::Install(&gameServices);
    // A run starts its ads service afresh, also a second run in the same process.
    hunt::AdsStarter::ResetForNewRun();
    hunt::PerformanceManager::ResetForNewRun();
    engine::sdk::MobileAds::Install(&ads);
    engine::sdk::ConsentPlatform::Install(&consent);
    engine::os::OperatingSystem::Install(&system);
}

// Clears each registration before the members are destroyed, so no pointer to a dead service stays
// behind.
LocalServices::~LocalServices() {
    engine::sdk::EngineAnalytics::Install(nullptr);
    engine::sdk::AppAnalytics::Install(nullptr);
    engine::sdk::ProgressionAnalytics::Install(nullptr);
    engine::sdk::GameServices::Install(nullptr);
    engine::sdk::MobileAds::Install(nullptr);
    engine::sdk::ConsentPlatform::Install(nullptr);
    engine::os::OperatingSystem::Install(nullptr);
}

// An empty string means there is no line to print.
std::string LocalServices::SummaryLine() const {
    return file.Written() > 0 ? fmt::format(kSummary, file.Written()) : std::string();
}

}  // namespace hunt::app
