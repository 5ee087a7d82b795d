#include "app/LocalServices.h"

#include <fmt/format.h>

#include "engine/data/Prefs.h"

namespace hunt::app {

namespace {

constexpr const char kSummary[] = "hunt: analytics: {} events written";
constexpr const char kAdsShown[] = "hunt: ads: {} shown";
// A headless run is where no consent form is required: its game time is not held up by one.
constexpr double kConsentFormSeconds = 0;
constexpr bool kConsentAsks = false;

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

LocalServices::LocalServices(const std::filesystem::path& prefs)
    : file(AnalyticsPath(prefs)),
      engineAnalytics(file),
      appAnalytics(file),
      progression(file),
      gameServices(engine::Prefs::Open(AchievementsPath(prefs))),
      consent(kConsentFormSeconds, kConsentAsks) {
    engine::sdk::EngineAnalytics::Install(&engineAnalytics);
    engine::sdk::AppAnalytics::Install(&appAnalytics);
    engine::sdk::ProgressionAnalytics::Install(&progression);
    engine::sdk::GameServices::Install(&gameServices);
    engine::sdk::MobileAds::Install(&ads);
    engine::sdk::ConsentPlatform::Install(&consent);
    engine::os::OperatingSystem::Install(&system);
}

LocalServices::~LocalServices() {
    engine::sdk::EngineAnalytics::Install(nullptr);
    engine::sdk::AppAnalytics::Install(nullptr);
    engine::sdk::ProgressionAnalytics::Install(nullptr);
    engine::sdk::GameServices::Install(nullptr);
    engine::sdk::MobileAds::Install(nullptr);
    engine::sdk::ConsentPlatform::Install(nullptr);
    engine::os::OperatingSystem::Install(nullptr);
}

std::vector<std::string> LocalServices::SummaryLines() const {
    std::vector<std::string> lines;
    if (file.Written() > 0) lines.push_back(fmt::format(kSummary, file.Written()));
    if (ads.Shown() > 0) lines.push_back(fmt::format(kAdsShown, ads.Shown()));
    return lines;
}

}  // namespace hunt::app
