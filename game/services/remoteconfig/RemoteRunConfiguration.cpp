#include "game/services/remoteconfig/RemoteRunConfiguration.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace hunt {
namespace {

constexpr const char kBadValue[] = "{}: {} {} is out of bounds; {} is used";
constexpr double kLongestTimeoutSeconds = 600;

}  // namespace

RemoteRunConfiguration& RemoteRunConfiguration::Instance() {
    static RemoteRunConfiguration configuration;
    return configuration;
}

void RemoteRunConfiguration::EnsureLoaded() {
    if (loaded) return;
    loaded = true;
    if (auto* settings = engine::Resources::Load<RemoteSetupSettings>(kSettingsPath)) Apply(*settings);
}

void RemoteRunConfiguration::Apply(const RemoteSetupSettings& s) {
    const engine::net::WebOptions defaults;
    startingLink = s.startingLink;
    if (!s.testingIdentifier.empty()) testingIdentifier = s.testingIdentifier;
    web = defaults;
    const double timeout = s.requestTimeoutSeconds;
    if (std::isfinite(timeout) && timeout > 0 && timeout <= kLongestTimeoutSeconds)
        web.timeout = std::chrono::milliseconds(static_cast<long long>(std::ceil(timeout * 1000)));
    else
        engine::Log::Warning(fmt::format(kBadValue, kSettingsPath, "requestTimeoutSeconds", timeout, defaults.timeout.count() / 1000.0));
    if (s.maxResponseBytes > 0)
        web.maxBody = static_cast<size_t>(s.maxResponseBytes);
    else
        engine::Log::Warning(fmt::format(kBadValue, kSettingsPath, "maxResponseBytes", s.maxResponseBytes, defaults.maxBody));
    if (s.maxRedirects >= 0 && s.maxRedirects <= kMostRedirects)
        web.maxRedirects = s.maxRedirects;
    else
        engine::Log::Warning(fmt::format(kBadValue, kSettingsPath, "maxRedirects", s.maxRedirects, defaults.maxRedirects));
    web.caFile = s.trustedCertificates;
}

}  // namespace hunt
