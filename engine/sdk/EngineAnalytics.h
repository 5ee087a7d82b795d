#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/Seam.h"

namespace engine::sdk {

class AnalyticsFile;

// The engine's analytics: named custom events with a dictionary of text parameters.
class EngineAnalytics : public Seam<EngineAnalytics> {
public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~EngineAnalytics() = default;
    // The result is not reported: senders never look at it.
    virtual void CustomEvent(const std::string& /*name*/, const Parameters& /*parameters*/) {}
};

// Writes each event as one line of the analytics file.
class LocalEngineAnalytics : public EngineAnalytics {
public:
    explicit LocalEngineAnalytics(AnalyticsFile& file) : file(file) {}
    void CustomEvent(const std::string& name, const Parameters& parameters) override;

private:
    AnalyticsFile& file;
};

// Keeps every event, for tests; installed while it lives.
class RecordingEngineAnalytics : public InstalledWhileAlive<EngineAnalytics> {
public:
    void CustomEvent(const std::string& name, const Parameters& parameters) override {
        events.emplace_back(name, parameters);
    }
    // The names sent, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.first);
        return names;
    }

    std::vector<std::pair<std::string, Parameters>> events;
};

}  // namespace engine::sdk
