/*
 * Builds the store address from the configured host and path plus the percent-encoded application
 * identifier, and holds the two text helpers for encoding and for checking package ids.
 */
#include "game/interface/rating/MarketPage.h"

#include <fmt/format.h>

#include "engine/os/OperatingSystem.h"

namespace hunt {

std::string PercentEncode(std::string_view text, std::string_view keep) {
    std::string out;
    out.reserve(text.size());
    // Unsigned, so the UTF-8 byte 0xC3 is written as %C3 and not as a negative number.
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || keep.find(static_cast<char>(c)) != std::string_view::npos;
        if (plain) out += static_cast<char>(c);
        else out += fmt::format("%{:02X}", c);
    }
    return out;
}

bool IsPackageId(std::string_view text) {
    bool segmentStart = true;
    for (unsigned char c : text) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (segmentStart) {
            if (!letter) return false;
            segmentStart = false;
        } else if (c == '.') {
            segmentStart = true;
        } else if (!letter && !(c >= '0' && c <= '9') && c != '_') {
            return false;
        }
    }
    // A segment still waiting for its letter means a trailing dot: "com.example." fails here,
    // "com..game" already at its second dot.
    return !text.empty() && !segmentStart;
}

std::string MarketPage::Url() {
    return fmt::format("https://{}{}?id={}", host, detailsPath,
                       PercentEncode(engine::os::OperatingSystem::Current().Application().identifier));
}

}  // namespace hunt
