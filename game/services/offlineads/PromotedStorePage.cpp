/*
 * Builds a promoted game's store address and hands it to the operating system. Open calls Address,
 * which tests the package id before it asks Prefix for the configured start of the page, so a bad
 * id costs no settings load. The referrer loses its white space before it is percent-encoded. A
 * failure travels up as an empty optional, which Open turns into false.
 */
#include "game/services/offlineads/PromotedStorePage.h"

#include <fmt/format.h>

#include <array>

#include "engine/core/Echo.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/os/OperatingSystem.h"
#include "game/interface/rating/MarketPage.h"

namespace hunt {
namespace {

constexpr const char kReferrer[] = "&referrer=utm_source=";
constexpr const char kNotAPackage[] = "Not a package id, no store page is opened: {}";
constexpr const char kBadPrefix[] = "{}: storePagePrefix is not an https address ending in id=; no store page is opened";

// Unicode's white space beyond ASCII, as UTF-8: U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028,
// U+2029, U+202F, U+205F, U+3000.
size_t WhiteSpaceAt(std::string_view text, size_t i) {
    // The result is the byte length of the white space starting at i, or 0 for none; i must be
    // below text.size(). Without the unsigned cast, a signed char would never equal 0xC2.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    // Reads as 0 past the end, so a sequence cut short by the end of the text matches nothing.
    auto byte = [&](size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
    if (c == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0)) return 2;
    if (c == 0xE1 && byte(1) == 0x9A && byte(2) == 0x80) return 3;
    if (c == 0xE2 && byte(1) == 0x80 && ((byte(2) >= 0x80 && byte(2) <= 0x8A) || byte(2) == 0xA8 || byte(2) == 0xA9 || byte(2) == 0xAF))
        return 3;
    if (c == 0xE2 && byte(1) == 0x81 && byte(2) == 0x9F) return 3;
    if (c == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) return 3;
    return 0;
}

bool EndsWith(std::string_view text, std::string_view end) {
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the ending.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::string WithoutWhiteSpace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // White space of several bytes is skipped whole. Other bytes are copied singly, which
        // keeps longer characters intact, since no continuation byte can pass for the start of a
        // space.
        if (size_t n = WhiteSpaceAt(text, i)) {
            i += n;
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

std::optional<std::string> PromotedStorePage::Prefix() {
    auto* settings = engine::Resources::Load<CrossPromotionSettings>(kSettingsPath);
    if (!settings) return std::nullopt;   // the loader has said why
    const std::string& prefix = settings->storePagePrefix;
    const bool https = prefix.size() > 8 && (prefix.compare(0, 8, "https://") == 0 || prefix.compare(0, 8, "HTTPS://") == 0);
    if (!https || !EndsWith(prefix, "id=") || !engine::os::OperatingSystem::IsAllowedURL(prefix)) {
        engine::Log::Warning(fmt::format(kBadPrefix, kSettingsPath));
        return std::nullopt;
    }
    return prefix;
}

std::optional<std::string> PromotedStorePage::Address(std::string_view packageId, std::string_view referrer) {
    if (!IsPackageId(packageId)) {
        engine::Log::Warning(fmt::format(kNotAPackage, engine::Echo(packageId)));
        return std::nullopt;
    }
    auto prefix = Prefix();
    if (!prefix) return std::nullopt;
    // The id goes in as it is, having passed IsPackageId. For com.a.b and the referrer "My Co" the
    // prefix is followed by com.a.b&referrer=utm_source=MyCo.
    return *prefix + std::string(packageId) + kReferrer + PercentEncode(WithoutWhiteSpace(referrer));
}

bool PromotedStorePage::Open(std::string_view packageId, std::string_view referrer) {
    auto address = Address(packageId, referrer);
    return address && engine::os::OperatingSystem::Current().OpenURL(*address);
}

}  // namespace hunt
