/*
 * Turns the remote set-up file into checked values that the whole process shares. Load first
 * applies the built-in settings and then the file's, so a missing or unreadable file still leaves
 * defined values. Apply checks each number on its own and warns when it keeps the web default
 * instead. EnsureLoaded loads only if nothing has been loaded yet, while Load can be called again.
 */
#include "game/services/remoteconfig/RemoteRunConfiguration.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "game/services/remoteconfig/RemoteTexts.h"

namespace hunt {
namespace {

constexpr const char kBadValue[] = "{}: {} {} is out of bounds; {} is used";
constexpr double kLongestTimeoutSeconds = 600;
constexpr const char kBadAddress[] = "{}: startingLink is not an https address ending in a slash; nothing is fetched";

}  // namespace

RemoteRunConfiguration& RemoteRunConfiguration::Instance() {
    static RemoteRunConfiguration configuration;
    return configuration;
}

bool RemoteRunConfiguration::Load() {
    // Set before the work, so that EnsureLoaded does not retry a failed load.
    loaded = true;
    RemoteSetupSettings placeholders;
    Apply(placeholders);
    std::error_code ec;
    // With ec given, an error while looking counts as no file instead of throwing; the built-in
    // settings then stay and the load succeeds.
    if (!std::filesystem::exists(engine::Resources::Root() / (std::string(kSettingsPath) + ".json"), ec)) return true;
    auto* settings = engine::Resources::Load<RemoteSetupSettings>(kSettingsPath);
    if (settings) Apply(*settings);
    return settings != nullptr;
}

void RemoteRunConfiguration::EnsureLoaded() {
    if (!loaded) Load();
}

void RemoteRunConfiguration::Apply(const RemoteSetupSettings& s) {
    const engine::net::WebOptions defaults;
    startingLink = s.startingLink;
    // "p" and "f" are dummy arguments: the call only tests whether an address can be built on this
    // link.
    if (!startingLink.empty() && !RemoteAddress(startingLink, "p", "f")) {
        engine::Log::Warning(fmt::format(kBadAddress, kSettingsPath));
        startingLink.clear();
    }
    // An empty identifier keeps the one already set, whereas an empty startingLink above replaces
    // the old link.
    if (!s.testingIdentifier.empty()) testingIdentifier = s.testingIdentifier;
    // Starting from the defaults keeps a rejected number from leaving an earlier Apply's value in
    // place.
    web = defaults;
    const double timeout = s.requestTimeoutSeconds;
    // Rounding up turns 0.0004 seconds into 1 ms instead of 0, and 1.5 into 1500. NaN, 0 and 601
    // get the warning.
    if (std::isfinite(timeout) && timeout > 0 && timeout <= kLongestTimeoutSeconds)
        web.timeout = std::chrono::milliseconds(static_cast<long long>(std::ceil(timeout * 1000)));
    else
        engine::Log::Warning(fmt::format(kBadValue, kSettingsPath, "requestTimeoutSeconds", timeout, defaults.timeout.count() / 1000.0));
    // Tested before the cast, which would turn a negative number into a huge size.
    if (s.maxResponseBytes > 0)
        web.maxBody = static_cast<size_t>(s.maxResponseBytes);
    else
        engine::Log::Warning(fmt::format(kBadValue, kSettingsPath, "maxResponseBytes", s.maxResponseBytes, defaults.maxBody));
    // Unlike the two limits above, 0 is accepted here.
    if (s.maxRedirects >= 0 && s.maxRedirects <= kMostRedirects)
        web.maxRedirects = s.maxRedirects;
    else
        engine::Log::Warning(fmt::format(kBadValue, kSettingsPath, "maxRedirects", s.maxRedirects, defaults.maxRedirects));
    web.caFile = s.trustedCertificates;
}

}  // namespace hunt
