/*
 * Checks links and shares before a platform sees them. OpenURL and Share test the address, log a
 * warning and return false on a refusal, and otherwise return the answer of the virtual Open or
 * StartShare. Subclasses override those two hooks, so the checks run first for each of them.
 */
#include "engine/os/OperatingSystem.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/core/Echo.h"
#include "engine/core/Log.h"

namespace engine::os {
namespace {

constexpr const char kRefused[] = "Refused to open an address that is not https or mailto: {}";
constexpr const char kRefusedShare[] = "Refused to share a picture that is not at a content address: {}";

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

bool OperatingSystem::IsAllowedURL(const std::string& url) {
    // No control bytes or blanks anywhere: they could split the address for whoever receives it.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    if (StartsWithNoCase(url, "mailto:")) return true;
    if (!StartsWithNoCase(url, "https://")) return false;
    const std::string rest = url.substr(8);
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string host = rest.substr(0, hostEnd);
    // Text before an '@' would read as the host though the link leads elsewhere; one later in the
    // path is accepted.
    return !host.empty() && host.find('@') == std::string::npos;
}

bool OperatingSystem::OpenURL(const std::string& url) {
    if (!IsAllowedURL(url)) {
        Log::Warning(fmt::format(kRefused, Echo(url)));
        return false;
    }
    return Open(url);
}

bool OperatingSystem::Share(const ShareRequest& request) {
    if (!StartsWithNoCase(request.imageAddress, "content://")) {
        Log::Warning(fmt::format(kRefusedShare, Echo(request.imageAddress)));
        return false;
    }
    return StartShare(request);
}

}  // namespace engine::os
