/*
 * Names the ad formats as text and gives the base service a banner view whose operations do
 * nothing, so a caller can use the returned view without a null check.
 */
#include "engine/sdk/MobileAds.h"

namespace engine::sdk {
namespace {

class SilentBannerView : public BannerView {
public:
    void Load() override {}
    void Show() override {}
    void Hide() override {}
    void Destroy() override {}
    void SetPosition(AdPosition) override {}
    void SetPosition(int, int) override {}
    std::string ResponseInfo() const override { return {}; }
};

}  // namespace

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::RewardedInterstitial: return "RewardedInterstitial";
        case AdFormat::AppOpen: return "AppOpen";
    }
    // Reached only by a value outside the four enumerators; leaving out a default label lets
    // compilers warn about a format without a case.
    return "Unknown";
}

std::shared_ptr<BannerView> MobileAds::CreateBannerView(const std::string&, AdSize, AdPosition) {
    return std::make_shared<SilentBannerView>();
}

}  // namespace engine::sdk
