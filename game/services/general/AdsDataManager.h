#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace hunt {

// Which network an ad moment asks first; a priority array is walked first to last.
enum class AdsPriority { Admob = 0, ApplovinMax = 1, CrossPromo = 2 };

// The eight banner slots.
enum class TargetBanner {
    smallBanner = 0,
    smallBanner2 = 1,
    mediumBanner = 2,
    mediumBanner2 = 3,
    largeBanner = 4,
    largeBanner2 = 5,
    adaptiveBanner = 6,
    adaptiveBanner2 = 7,
};

// The ads configuration: switches, unit ids and priorities of every ad kind. Its fields, in this
// order and with these names, are the format of the remote ads text.
class AdsDataManager : public engine::Behaviour {
    ENGINE_TYPE(AdsDataManager, engine::Behaviour)
public:
    static AdsDataManager* Instance() { return instance.Get(); }
    static inline bool isAdsInit = false;   // set once the ads SDK has started

    // A banner slot's switch and its showing flag.
    struct BannerFlags {
        bool AdsDataManager::*on;
        bool AdsDataManager::*showing;
    };
    static const BannerFlags& Flags(TargetBanner slot);   // `slot` is one of the eight

    std::string admobAppID;
    std::vector<std::string> testDeviceIDs;

    bool SmallBannerAdsOnOff = false;
    std::string smallBannerID;
    bool SmallBannerShowing = false;
    std::vector<AdsPriority> SmallBannerAds;
    bool SmallBannerAdsOnOff2 = false;
    std::string smallBannerID2;
    bool SmallBannerShowing2 = false;
    std::vector<AdsPriority> SmallBannerAds2;

    bool MediumBannerAdsOnOff = false;
    std::string mediumBannerID;
    bool MediumBannerShwoing = false;
    std::vector<AdsPriority> MediumBannerAds;
    bool MediumBannerAdsOnOff2 = false;
    std::string mediumBannerID2;
    bool MediumBannerShwoing2 = false;
    std::vector<AdsPriority> MediumBannerAds2;

    bool LargeBannerAdsOnOff = false;
    std::string largeBannerID;
    bool LargeBannerShowing = false;
    std::vector<AdsPriority> LargeBannerAds;
    bool LargeBannerAdsOnOff2 = false;
    std::string largeBannerID2;
    bool LargeBannerShowing2 = false;
    std::vector<AdsPriority> LargeBannerAds2;

    bool AdaptiveBannerAdsOnOff = false;
    std::string adaptiveBannerID;
    bool AdaptiveBannerShowing = false;
    std::vector<AdsPriority> AdaptiveBannerAds;
    bool AdaptiveBannerAdsOnOff2 = false;
    std::string adaptiveBannerID2;
    bool AdaptiveBannerShowing2 = false;
    std::vector<AdsPriority> AdaptiveBannerAds2;

    std::string interstitialID;
    bool LoadingAdsOnOff = false;
    bool FailAdsOnOff = false;
    bool CompleteAdsOnOff = false;
    bool PauseAdsOnOff = false;
    bool ExitAdsOnOff = false;
    std::vector<AdsPriority> LoadingAds;
    std::vector<AdsPriority> FailAds;
    std::vector<AdsPriority> CompleteAds;
    std::vector<AdsPriority> PauseAds;
    std::vector<AdsPriority> ExitAds;

    bool AppOpenAdsOnOff = false;
    std::string AppOpenAdID;
    std::vector<AdsPriority> AppOpenAds;
    bool RewardedAdsOnOff = false;
    bool RewardedInterstitialAdsOnOff = false;
    bool usingAdmobRewarded = false;
    std::string rewardedVideoID;
    std::string rewardedInterstitialID;

    engine::Vector2 safetyMarginForSmallBanners{0, 0};
    engine::Vector2 safetyMarginForLargeBanners{0, 0};
    engine::Vector2 smallBannerSize{0, 0};
    engine::Vector2 mediumBannerSize{0, 0};
    engine::Vector2 largeBannerSize{0, 0};
    engine::Vector2 adaptiveBannerSize{0, 0};
    bool if_Any_Cross_Promo_Inter_Loaded = false;

    // The ad network's sample ids, used in test mode: configuration like every unit id, so the
    // code holds placeholders and a build's ads text sets the network's published ones.
    static constexpr const char* kAppOpenTestUnit = "REPLACE-WITH-SAMPLE-APP-OPEN-ID";
    std::string admobTestAppId = "REPLACE-WITH-SAMPLE-APP-ID";
    std::string admobBannerTestId = "REPLACE-WITH-SAMPLE-BANNER-ID";
    std::string admobInterTestId = "REPLACE-WITH-SAMPLE-INTERSTITIAL-ID";
    std::string admobRewardedTestId = "REPLACE-WITH-SAMPLE-REWARDED-ID";
    std::string admobRewardedInterstitialTestID = "REPLACE-WITH-SAMPLE-REWARDED-INTERSTITIAL-ID";
    std::string nativeTestId = "REPLACE-WITH-SAMPLE-NATIVE-ID";
    std::string appOpenAdTestId = kAppOpenTestUnit;

    static void Describe(engine::FieldTable<AdsDataManager>& t);

protected:
    void Awake() override;

private:
    static inline engine::Ref<AdsDataManager> instance;
};

}  // namespace hunt
