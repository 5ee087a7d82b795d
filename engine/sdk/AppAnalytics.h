#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/sdk/Seam.h"

namespace engine::sdk {

class AnalyticsFile;

// What the SDK's dependency check found.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
std::string_view DependencyStatusName(DependencyStatus status);

// One event parameter: an integer, a number or a text.
struct AppParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

// The answer to an instance id request: cancelled, failed with an error, or the id.
struct InstanceIdResult {
    bool cancelled = false;
    std::optional<std::string> error;
    std::string id;
};

// The app analytics SDK: a dependency check, then events with typed parameters under a user id.
// Answers are delivered on the main thread.
class AppAnalytics : public Seam<AppAnalytics> {
public:
    // The SDK's standard events and parameters.
    static constexpr const char* EventLevelStart = "level_start";
    static constexpr const char* EventLevelEnd = "level_end";
    static constexpr const char* EventLevelUp = "level_up";
    static constexpr const char* EventLogin = "login";
    static constexpr const char* EventPostScore = "post_score";
    static constexpr const char* EventJoinGroup = "join_group";
    static constexpr const char* ParameterLevel = "level";
    static constexpr const char* ParameterLevelName = "level_name";
    static constexpr const char* ParameterScore = "score";
    static constexpr const char* ParameterGroupId = "group_id";

    using DependencyAnswer = std::function<void(DependencyStatus)>;
    using InstanceIdAnswer = std::function<void(const InstanceIdResult&)>;

    virtual ~AppAnalytics() = default;
    // The silent service never answers: the SDK then stays unconfigured.
    virtual void CheckAndFixDependencies(DependencyAnswer /*answer*/) {}
    virtual void SetAnalyticsCollectionEnabled(bool /*enabled*/) {}
    virtual void SetUserId(const std::string& /*id*/) {}
    virtual void SetSessionTimeoutDuration(std::chrono::seconds /*timeout*/) {}
    virtual void LogEvent(const std::string& /*name*/, const std::vector<AppParameter>& /*parameters*/) {}
    virtual void ResetAnalyticsData() {}
    virtual void GetAnalyticsInstanceId(InstanceIdAnswer /*answer*/) {}
};

// Offline: every dependency is there; events are lines of the analytics file while collection is on.
class LocalAppAnalytics : public AppAnalytics {
public:
    explicit LocalAppAnalytics(AnalyticsFile& file);

    void CheckAndFixDependencies(DependencyAnswer answer) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { collecting = enabled; }
    void SetUserId(const std::string& id) override { userId = id; }
    void SetSessionTimeoutDuration(std::chrono::seconds) override {}
    void LogEvent(const std::string& name, const std::vector<AppParameter>& parameters) override;
    void ResetAnalyticsData() override;
    void GetAnalyticsInstanceId(InstanceIdAnswer answer) override;

private:
    AnalyticsFile& file;
    bool collecting = false;
    std::string userId;
    std::string instanceId;
};

// Notes every call, for tests, and answers as scripted; installed while it lives.
class RecordingAppAnalytics : public InstalledWhileAlive<AppAnalytics> {
public:
    // The dependency check's answer; none keeps it pending until AnswerDependencies().
    std::optional<DependencyStatus> dependencies = DependencyStatus::Available;
    // The instance id request's answer; none keeps it pending.
    std::optional<InstanceIdResult> instanceId = InstanceIdResult{false, std::nullopt, "recorded-instance"};

    void CheckAndFixDependencies(DependencyAnswer answer) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserId(const std::string& id) override;
    void SetSessionTimeoutDuration(std::chrono::seconds timeout) override;
    void LogEvent(const std::string& name, const std::vector<AppParameter>& parameters) override;
    void ResetAnalyticsData() override;
    void GetAnalyticsInstanceId(InstanceIdAnswer answer) override;

    void AnswerDependencies(DependencyStatus status);

    // "check", "collection 1", "user <id>", "timeout <s>", "event <name> <p>=<v> ...", "reset",
    // "instance id"
    std::vector<std::string> calls;
    std::vector<std::string> Events() const;   // the "event ..." calls only

private:
    DependencyAnswer pendingCheck;
};

}  // namespace engine::sdk
