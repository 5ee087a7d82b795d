#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/present/Texture.h"

namespace hunt {

// The kind and shape of a cross-promotion picture.
enum class Cross_Promo_Ad_Type { Icon = 0, Leti_Reactangle = 1, Khari_Rectangle = 2, Banner = 3, InterAd = 4 };

// One picture of a promoted game.
struct OfflineAdsData {
    Cross_Promo_Ad_Type adType = Cross_Promo_Ad_Type::Icon;
    std::string downloadingAddress;
    bool adLoaded = false;
    engine::Ref<engine::Texture> adTexture;   // set in the scene; a remote text has none

    static void Describe(engine::FieldTable<OfflineAdsData>& t) {
        t.Field("adType", &OfflineAdsData::adType);
        t.Field("downloadingAddress", &OfflineAdsData::downloadingAddress);
        t.Field("adLoaded", &OfflineAdsData::adLoaded);
        t.Field("adTexture", &OfflineAdsData::adTexture);
    }
};

// One promoted game and its weight in the random pick.
struct Game_Cross_Promotion_Data {
    std::string gameName;
    float promotionFrequency = 0;
    std::string targetLink;
    std::vector<OfflineAdsData> GameAdsData;
    double accumulatedChance = 0;   // this game's weight and all before it

    static void Describe(engine::FieldTable<Game_Cross_Promotion_Data>& t) {
        t.Field("gameName", &Game_Cross_Promotion_Data::gameName);
        t.Field("promotionFrequency", &Game_Cross_Promotion_Data::promotionFrequency);
        t.Field("targetLink", &Game_Cross_Promotion_Data::targetLink);
        t.Field("GameAdsData", &Game_Cross_Promotion_Data::GameAdsData);
        t.Field("accumulatedChance", &Game_Cross_Promotion_Data::accumulatedChance);
    }
};

// A weight as the pick counts it: negative, not a number or infinite counts as 0.
float CountedWeight(float promotionFrequency);

// Uniform draws in [0, 1) from a generator seeded from the clock, for a weighted pick.
std::function<double()> ClockSeededDraws();
// The next draw of `rand` as a pick takes it: none, or one outside [0, 1), counts as 0.
double NextDraw(const std::function<double()>& rand);

}  // namespace hunt
