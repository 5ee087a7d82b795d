#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/Seam.h"

namespace engine::sdk {

class AnalyticsFile;

enum class ProgressionStatus { Undefined, Start, Complete, Fail };
std::string_view ProgressionStatusName(ProgressionStatus status);

// The progression analytics SDK: initialised once, then progression events of up to two names.
class ProgressionAnalytics : public Seam<ProgressionAnalytics> {
public:
    virtual ~ProgressionAnalytics() = default;
    virtual void Initialize() {}
    virtual void AddProgressionEvent(ProgressionStatus /*status*/, const std::string& /*progression01*/,
                                     const std::string& /*progression02*/ = {}) {}
};

// Offline: each event after initialisation is a line of the analytics file.
class LocalProgressionAnalytics : public ProgressionAnalytics {
public:
    explicit LocalProgressionAnalytics(AnalyticsFile& file) : file(file) {}
    void Initialize() override { initialized = true; }
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                             const std::string& progression02 = {}) override;

private:
    AnalyticsFile& file;
    bool initialized = false;   // the SDK drops events sent before it
};

// Notes every call, for tests; installed while it lives.
class RecordingProgressionAnalytics : public InstalledWhileAlive<ProgressionAnalytics> {
public:
    void Initialize() override { calls.push_back("initialize"); }
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                             const std::string& progression02 = {}) override {
        std::string call = std::string(ProgressionStatusName(status)) + " " + progression01;
        if (!progression02.empty()) call += " " + progression02;
        calls.push_back(std::move(call));
    }

    // "initialize", "<Status> <progression01> [<progression02>]"
    std::vector<std::string> calls;
};

}  // namespace engine::sdk
