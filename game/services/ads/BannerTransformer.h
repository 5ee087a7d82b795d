#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/math/Math.h"
#include "engine/sdk/MobileAds.h"
#include "game/services/general/AdsDataManager.h"

namespace hunt {

// When a component acts: on enabling, on disabling, or on a click of its object.
enum class ShowStatus { OnEnable = 0, OnDisable = 1, OnClick = 2 };

// One banner to show: its slot and where (a position of the ads service, or a custom point).
struct BannerData {
    TargetBanner targetBanner = TargetBanner::smallBanner;
    bool customAdPosition = false;
    engine::Vector2 position{0, 0};
    engine::sdk::AdPosition bannerPosition = engine::sdk::AdPosition::Top;

    static void Describe(engine::FieldTable<BannerData>& t) {
        t.Field("targetBanner", &BannerData::targetBanner);
        t.Field("customAdPosition", &BannerData::customAdPosition);
        t.Field("position", &BannerData::position);
        t.Field("bannerPosition", &BannerData::bannerPosition);
    }
};

// Put on a panel: shows its list of banners when the panel is enabled, disabled or clicked; every
// banner is hidden first, then each listed one is placed and shown with its backdrop.
class BannerTransformer : public engine::Behaviour {
    ENGINE_TYPE(BannerTransformer, engine::Behaviour)
public:
    ShowStatus showStatus = ShowStatus::OnEnable;
    std::vector<BannerData> bannerData;
    bool isAttachedAsBannerManager = false;   // acts only when called
    std::vector<engine::Vector2> vectors;     // anchor minimum, anchor maximum, pivot

    void ShowBannerAds();
    void ShowBanners(std::vector<BannerData> banners);
    void Anchors(engine::sdk::AdPosition position);

    static void Describe(engine::FieldTable<BannerTransformer>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Shows the slot of entry `index`; large slots put their caption on the edge facing the middle.
    void ShowSlot(const BannerData& entry, bool top);

    bool listening = false;   // the click listener is added once
};

}  // namespace hunt
