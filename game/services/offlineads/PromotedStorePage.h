#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/FieldTable.h"

namespace hunt {

// The cross-promotion's configuration file (resource "Kelbrin/CrossPromotion").
class CrossPromotionSettings final : public engine::Asset {
    ENGINE_TYPE(CrossPromotionSettings, engine::Asset)
public:
    // The store's details page up to the package id: https, ending in "id=".
    std::string storePagePrefix;

    static void Describe(engine::FieldTable<CrossPromotionSettings>& t) {
        t.Field("storePagePrefix", &CrossPromotionSettings::storePagePrefix);
    }
};

// The store page of a promoted game, with this game named as the referrer.
class PromotedStorePage {
public:
    static constexpr const char* kSettingsPath = "Kelbrin/CrossPromotion";

    // prefix + packageId + "&referrer=utm_source=" + the referrer without white space,
    // percent-encoded. None (one log line) when the package id is not one or the configured prefix
    // is not an https address ending in "id=".
    static std::optional<std::string> Address(std::string_view packageId, std::string_view referrer);
    // Hands that address to the system. False when there is none or the system took none.
    static bool Open(std::string_view packageId, std::string_view referrer);

    // The configured prefix, or none (logged) when it is missing or not one the game may open.
    static std::optional<std::string> Prefix();
};

// `text` without any white-space character (the ASCII ones and Unicode's spaces and separators).
std::string WithoutWhiteSpace(std::string_view text);

}  // namespace hunt
