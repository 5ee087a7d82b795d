/*
 * Starts the progression SDK on first permitted use and forwards level events to it. Start and
 * each send both go through StartSdk, so consent given later in the run still starts it.
 */
#include "game/services/analytics/ProgressAnalyticsStarter.h"

#include "game/services/FirstInstance.h"
#include "game/services/analytics/AnalyticsConsent.h"

namespace hunt {

void ProgressAnalyticsStarter::Awake() { duplicate = !KeepFirstInstance(instance, *this); }

void ProgressAnalyticsStarter::OnDestroy() { ReleaseInstance(instance, *this); }

void ProgressAnalyticsStarter::Start() {
    if (!duplicate) StartSdk();
}

bool ProgressAnalyticsStarter::StartSdk() {
    // Tested ahead of `started`, so a withdrawal stops events even though the SDK is already
    // running.
    if (!AnalyticsConsent::Given()) return false;
    // Initialize runs once per component; later calls only confirm the consent.
    if (!started) engine::sdk::ProgressionAnalytics::Current().Initialize();
    started = true;
    return true;
}

void ProgressAnalyticsStarter::Send_Level_Progression_Event(engine::sdk::ProgressionStatus status,
                                                            const std::string& modeName, const std::string& levelName) {
    if (!StartSdk()) return;
    engine::sdk::ProgressionAnalytics::Current().AddProgressionEvent(status, modeName, levelName);
}

}  // namespace hunt
