#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdk {

// The engine's analytics: named custom events with a dictionary of text parameters.
class EngineAnalytics {
public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~EngineAnalytics() = default;
    // Sends nothing by default: builds without an analytics service keep working.
    virtual void CustomEvent(const std::string& /*name*/, const Parameters& /*parameters*/) {}

    // The service in use: the installed one, else a service that sends nothing.
    static EngineAnalytics& Current();
    // Installs `service` (none puts the silent one back); the caller keeps it alive while installed.
    static void Install(EngineAnalytics* service);
};

// Keeps every event, for tests; installs itself while it lives.
class RecordingEngineAnalytics : public EngineAnalytics {
public:
    RecordingEngineAnalytics() { Install(this); }
    ~RecordingEngineAnalytics() override {
        if (&Current() == this) Install(nullptr);
    }
    RecordingEngineAnalytics(const RecordingEngineAnalytics&) = delete;
    RecordingEngineAnalytics& operator=(const RecordingEngineAnalytics&) = delete;

    void CustomEvent(const std::string& name, const Parameters& parameters) override {
        events.emplace_back(name, parameters);
    }

    std::vector<std::pair<std::string, Parameters>> events;
};

}  // namespace engine::sdk
