/*
 * Binds the ads settings to their text names, maps a banner slot to its two flags, and keeps one
 * settings object alive across scenes. Code reaches the settings through Instance(), which is null
 * until the first Awake has run. Flags needs no instance, since it returns member pointers that
 * the caller applies to the object it holds.
 */
#include "game/services/general/AdsDataManager.h"

#include "game/services/general/LongLivedStore.h"

namespace hunt {

// The strings are the names used in the remote text, so a member can be renamed freely as long as
// its string stays. A new setting needs an entry here as well as a member. The static `isAdsInit`
// is not an entry and so is no part of the format.
void AdsDataManager::Describe(engine::FieldTable<AdsDataManager>& t) {
    t.Field("admobAppID", &AdsDataManager::admobAppID);
    t.Field("testDeviceIDs", &AdsDataManager::testDeviceIDs);
    // Each banner slot takes four entries in the same order: switch, unit id, showing flag,
    // priority list. Four kinds with two slots each make 32 entries, the second slot marked by a
    // final 2. The showing flag is part of the format too, not only the switch.
    t.Field("SmallBannerAdsOnOff", &AdsDataManager::SmallBannerAdsOnOff);
    t.Field("smallBannerID", &AdsDataManager::smallBannerID);
    t.Field("SmallBannerShowing", &AdsDataManager::SmallBannerShowing);
    t.Field("SmallBannerAds", &AdsDataManager::SmallBannerAds);
    t.Field("SmallBannerAdsOnOff2", &AdsDataManager::SmallBannerAdsOnOff2);
    t.Field("smallBannerID2", &AdsDataManager::smallBannerID2);
    t.Field("SmallBannerShowing2", &AdsDataManager::SmallBannerShowing2);
    t.Field("SmallBannerAds2", &AdsDataManager::SmallBannerAds2);
    t.Field("MediumBannerAdsOnOff", &AdsDataManager::MediumBannerAdsOnOff);
    t.Field("mediumBannerID", &AdsDataManager::mediumBannerID);
    // The spelling of this name, here and for the second slot, belongs to the format and has to
    // match the text letter for letter.
    t.Field("MediumBannerShwoing", &AdsDataManager::MediumBannerShwoing);
    t.Field("MediumBannerAds", &AdsDataManager::MediumBannerAds);
    t.Field("MediumBannerAdsOnOff2", &AdsDataManager::MediumBannerAdsOnOff2);
    t.Field("mediumBannerID2", &AdsDataManager::mediumBannerID2);
    t.Field("MediumBannerShwoing2", &AdsDataManager::MediumBannerShwoing2);
    t.Field("MediumBannerAds2", &AdsDataManager::MediumBannerAds2);
    t.Field("LargeBannerAdsOnOff", &AdsDataManager::LargeBannerAdsOnOff);
    t.Field("largeBannerID", &AdsDataManager::largeBannerID);
    t.Field("LargeBannerShowing", &AdsDataManager::LargeBannerShowing);
    t.Field("LargeBannerAds", &AdsDataManager::LargeBannerAds);
    t.Field("LargeBannerAdsOnOff2", &AdsDataManager::LargeBannerAdsOnOff2);
    t.Field("largeBannerID2", &AdsDataManager::largeBannerID2);
    t.Field("LargeBannerShowing2", &AdsDataManager::LargeBannerShowing2);
    t.Field("LargeBannerAds2", &AdsDataManager::LargeBannerAds2);
    t.Field("AdaptiveBannerAdsOnOff", &AdsDataManager::AdaptiveBannerAdsOnOff);
    t.Field("adaptiveBannerID", &AdsDataManager::adaptiveBannerID);
    t.Field("AdaptiveBannerShowing", &AdsDataManager::AdaptiveBannerShowing);
    t.Field("AdaptiveBannerAds", &AdsDataManager::AdaptiveBannerAds);
    t.Field("AdaptiveBannerAdsOnOff2", &AdsDataManager::AdaptiveBannerAdsOnOff2);
    t.Field("adaptiveBannerID2", &AdsDataManager::adaptiveBannerID2);
    t.Field("AdaptiveBannerShowing2", &AdsDataManager::AdaptiveBannerShowing2);
    t.Field("AdaptiveBannerAds2", &AdsDataManager::AdaptiveBannerAds2);
    // One interstitial id serves five moments: loading, fail, complete, pause and exit. Each has
    // its own switch and priority list, with the five switches first and the lists after them.
    t.Field("interstitialID", &AdsDataManager::interstitialID);
    t.Field("LoadingAdsOnOff", &AdsDataManager::LoadingAdsOnOff);
    t.Field("FailAdsOnOff", &AdsDataManager::FailAdsOnOff);
    t.Field("CompleteAdsOnOff", &AdsDataManager::CompleteAdsOnOff);
    t.Field("PauseAdsOnOff", &AdsDataManager::PauseAdsOnOff);
    t.Field("ExitAdsOnOff", &AdsDataManager::ExitAdsOnOff);
    t.Field("LoadingAds", &AdsDataManager::LoadingAds);
    t.Field("FailAds", &AdsDataManager::FailAds);
    t.Field("CompleteAds", &AdsDataManager::CompleteAds);
    t.Field("PauseAds", &AdsDataManager::PauseAds);
    t.Field("ExitAds", &AdsDataManager::ExitAds);
    t.Field("AppOpenAdsOnOff", &AdsDataManager::AppOpenAdsOnOff);
    t.Field("AppOpenAdID", &AdsDataManager::AppOpenAdID);
    t.Field("AppOpenAds", &AdsDataManager::AppOpenAds);
    // The two rewarded kinds have a switch and an id each but, unlike the other ad kinds, no
    // priority list.
    t.Field("RewardedAdsOnOff", &AdsDataManager::RewardedAdsOnOff);
    t.Field("RewardedInterstitialAdsOnOff", &AdsDataManager::RewardedInterstitialAdsOnOff);
    t.Field("usingAdmobRewarded", &AdsDataManager::usingAdmobRewarded);
    t.Field("rewardedVideoID", &AdsDataManager::rewardedVideoID);
    t.Field("rewardedInterstitialID", &AdsDataManager::rewardedInterstitialID);
    // Margins exist for small and large banners only, sizes for all four kinds; both slots of a
    // kind share them.
    t.Field("safetyMarginForSmallBanners", &AdsDataManager::safetyMarginForSmallBanners);
    t.Field("safetyMarginForLargeBanners", &AdsDataManager::safetyMarginForLargeBanners);
    t.Field("smallBannerSize", &AdsDataManager::smallBannerSize);
    t.Field("mediumBannerSize", &AdsDataManager::mediumBannerSize);
    t.Field("largeBannerSize", &AdsDataManager::largeBannerSize);
    t.Field("adaptiveBannerSize", &AdsDataManager::adaptiveBannerSize);
    t.Field("if_Any_Cross_Promo_Inter_Loaded", &AdsDataManager::if_Any_Cross_Promo_Inter_Loaded);
    t.Field("admobTestAppId", &AdsDataManager::admobTestAppId);
    t.Field("admobBannerTestId", &AdsDataManager::admobBannerTestId);
    t.Field("admobInterTestId", &AdsDataManager::admobInterTestId);
    t.Field("admobRewardedTestId", &AdsDataManager::admobRewardedTestId);
    t.Field("admobRewardedInterstitialTestID", &AdsDataManager::admobRewardedInterstitialTestID);
    t.Field("nativeTestId", &AdsDataManager::nativeTestId);
    t.Field("appOpenAdTestId", &AdsDataManager::appOpenAdTestId);
}

// Lets code treat the slots alike: for `mediumBanner2`, value 3, the fourth row gives
// `MediumBannerAdsOnOff2` and `MediumBannerShwoing2`, read as `manager.*flags.on`.
const AdsDataManager::BannerFlags& AdsDataManager::Flags(TargetBanner slot) {
    // Rows must follow the numeric order of TargetBanner, since the enum value is the index. The
    // table is static, so the returned reference stays valid after the call.
    static constexpr BannerFlags kSlots[8] = {
        {&AdsDataManager::SmallBannerAdsOnOff, &AdsDataManager::SmallBannerShowing},
        {&AdsDataManager::SmallBannerAdsOnOff2, &AdsDataManager::SmallBannerShowing2},
        {&AdsDataManager::MediumBannerAdsOnOff, &AdsDataManager::MediumBannerShwoing},
        {&AdsDataManager::MediumBannerAdsOnOff2, &AdsDataManager::MediumBannerShwoing2},
        {&AdsDataManager::LargeBannerAdsOnOff, &AdsDataManager::LargeBannerShowing},
        {&AdsDataManager::LargeBannerAdsOnOff2, &AdsDataManager::LargeBannerShowing2},
        {&AdsDataManager::AdaptiveBannerAdsOnOff, &AdsDataManager::AdaptiveBannerShowing},
        {&AdsDataManager::AdaptiveBannerAdsOnOff2, &AdsDataManager::AdaptiveBannerShowing2},
    };
    const int index = static_cast<int>(slot);
    // A value outside 0 to 7, such as -1 or 8, falls back to the small banner's row instead of
    // reading past the table.
    return kSlots[index >= 0 && index < 8 ? index : 0];
}

// The first object keeps its settings when a scene brings another copy, which destroys its own
// object. It is the root object that is kept across loads, so whatever else sits under that root
// survives too. The result is not needed, as no further setup follows.
void AdsDataManager::Awake() { ClaimStoreInstance(instance, *this); }

}  // namespace hunt
