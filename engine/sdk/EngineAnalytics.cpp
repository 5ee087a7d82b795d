/*
 * Writes each custom event as a JSON line marked "engine", leaving out "parameters" when there are
 * none.
 */
#include "engine/sdk/EngineAnalytics.h"

#include "engine/sdk/AnalyticsFile.h"

namespace engine::sdk {

void LocalEngineAnalytics::CustomEvent(const std::string& name, const Parameters& parameters) {
    Json line = {{"service", "engine"}, {"event", name}};
    if (!parameters.empty()) line["parameters"] = parameters;
    file.Append(line);
}

}  // namespace engine::sdk
