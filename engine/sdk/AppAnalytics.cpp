/*
 * Provides two app analytics services: one that writes events to the analytics file, and one that
 * notes calls as text for tests. The local one drops events until collection is switched on, then
 * builds a JSON line from the name, the current user id and the typed parameters, and hands it to
 * AnalyticsFile. The recording one adds to `calls` before it answers, so a callback already finds
 * its own request there. Both answer inside the call, except for a recorded dependency check that
 * is left pending.
 */
#include "engine/sdk/AppAnalytics.h"

#include <fmt/format.h>

#include <random>

#include "engine/sdk/AnalyticsFile.h"

namespace engine::sdk {

namespace {

std::string ValueText(const AppParameter& p) {
    if (auto* i = std::get_if<int64_t>(&p.value)) return std::to_string(*i);
    // The shortest text that reads back as the same number: 0.5 gives "0.5", where std::to_string
    // would give "0.500000".
    if (auto* d = std::get_if<double>(&p.value)) return fmt::format("{}", *d);
    return std::get<std::string>(p.value);
}

Json ValueJson(const AppParameter& p) {
    // Keeps the held type, so an integer stays a JSON number and a text stays a string.
    return std::visit([](const auto& v) { return Json(v); }, p.value);
}

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "UnavailableOther";
}

LocalAppAnalytics::LocalAppAnalytics(AnalyticsFile& file) : file(file) {
    std::random_device device;
    // Two random words padded to eight hex digits each, so the id has 16 characters. It is held in
    // memory only and differs from one object to the next.
    instanceId = fmt::format("{:08x}{:08x}", device(), device());
}

void LocalAppAnalytics::CheckAndFixDependencies(DependencyAnswer answer) {
    if (answer) answer(DependencyStatus::Available);
}

void LocalAppAnalytics::LogEvent(const std::string& name, const std::vector<AppParameter>& parameters) {
    if (!collecting) return;
    Json line = {{"service", "app"}, {"event", name}, {"user", userId}};
    Json values = Json::object();
    // A name given twice keeps its last value.
    for (const auto& p : parameters) values[p.name] = ValueJson(p);
    if (!parameters.empty()) line["parameters"] = std::move(values);
    file.Append(line);
}

void LocalAppAnalytics::ResetAnalyticsData() {
    userId.clear();
    std::random_device device;
    instanceId = fmt::format("{:08x}{:08x}", device(), device());
}

void LocalAppAnalytics::GetAnalyticsInstanceId(InstanceIdAnswer answer) {
    if (answer) answer(InstanceIdResult{false, std::nullopt, instanceId});
}

void RecordingAppAnalytics::CheckAndFixDependencies(DependencyAnswer answer) {
    calls.push_back("check");
    if (dependencies) {
        if (answer) answer(*dependencies);
    } else {
        // One check is held at a time: a second one made while the first is pending replaces its
        // callback.
        pendingCheck = std::move(answer);
    }
}

void RecordingAppAnalytics::AnswerDependencies(DependencyStatus status) {
    // Taken out and cleared before it is called, so the callback may start a new check that stays
    // pending. Without a pending check nothing happens.
    auto answer = std::move(pendingCheck);
    pendingCheck = nullptr;
    if (answer) answer(status);
}

void RecordingAppAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    calls.push_back(fmt::format("collection {}", enabled ? 1 : 0));
}

void RecordingAppAnalytics::SetUserId(const std::string& id) { calls.push_back("user " + id); }

void RecordingAppAnalytics::SetSessionTimeoutDuration(std::chrono::seconds timeout) {
    calls.push_back(fmt::format("timeout {}", timeout.count()));
}

void RecordingAppAnalytics::LogEvent(const std::string& name, const std::vector<AppParameter>& parameters) {
    std::string call = "event " + name;
    for (const auto& p : parameters) call += " " + p.name + "=" + ValueText(p);
    calls.push_back(std::move(call));
}

void RecordingAppAnalytics::ResetAnalyticsData() { calls.push_back("reset"); }

void RecordingAppAnalytics::GetAnalyticsInstanceId(InstanceIdAnswer answer) {
    calls.push_back("instance id");
    if (instanceId && answer) answer(*instanceId);
}

std::vector<std::string> RecordingAppAnalytics::Events() const {
    std::vector<std::string> events;
    // The trailing space in the prefix ties the match to LogEvent's entries.
    for (const auto& c : calls)
        if (c.rfind("event ", 0) == 0) events.push_back(c);
    return events;
}

}  // namespace engine::sdk
