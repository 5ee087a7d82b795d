/*
 * Turns progression events into entries of the analytics file, each with the status by name and
 * the progression names as an array; events before Initialize are dropped.
 */
#include "engine/sdk/ProgressionAnalytics.h"

#include "engine/sdk/AnalyticsFile.h"

namespace engine::sdk {

std::string_view ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
        case ProgressionStatus::Undefined: break;
    }
    return "Undefined";
}

void LocalProgressionAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                                    const std::string& progression02) {
    if (!initialized) return;
    // An empty second name is left out: "world1" alone gives ["world1"], and with "level2" it
    // gives ["world1", "level2"].
    Json progression = Json::array({progression01});
    if (!progression02.empty()) progression.push_back(progression02);
    file.Append({{"service", "progression"}, {"status", ProgressionStatusName(status)}, {"progression", progression}});
}

}  // namespace engine::sdk
