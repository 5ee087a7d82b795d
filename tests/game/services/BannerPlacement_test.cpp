/*
 * Checks where banners and their backdrops end up, when they are shown or hidden, and how an
 * overlay suspends and restores the game. The fixture builds the ads front with its banners
 * loaded, and a transformer then applies its list of slots and positions either when it is enabled
 * or when it is clicked. The results are read from the recorded banner views, the backdrop objects
 * and the showing flags in the config, which have to agree with each other.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "engine/os/RecordingOperatingSystem.h"
#include "engine/present/AudioListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/ads/AdsController.h"
#include "game/services/ads/BannerTransformer.h"
#include "game/services/ads/PanelAds.h"
#include "game/services/ads/PerformanceManager.h"
#include "tests/support/AdsFront.h"
#include "tests/support/UiWorld.h"

using engine::sdk::AdPosition;
using engine::sdk::RecordingMobileAds;
using hunt::BannerData;
using hunt::TargetBanner;

namespace {

// The ads front with its small and large slots loaded, each with a backdrop (the large one with a
// caption), and the scene's ads controller.
class BannerPlacementTest : public ::testing::Test {
protected:
    BannerPlacementTest() {
        auto& configObject = engine::GameObject::Create("AdsDataManager");
        auto& config = configObject.AddComponent<hunt::AdsDataManager>();
        config.SmallBannerAdsOnOff = true;
        config.LargeBannerAdsOnOff = true;
        // Built after the config object above, whose switches for the small and large slots are
        // already on by then.
        front = std::make_unique<test::AdsFront>(world, true);
        small = Backdrop("SmallBackdrop", front->front->BG_For_Small_Banner);
        large = Backdrop("LargeBackdrop", front->front->BG_For_Large_Banner);
        caption = &world.Rect("Caption", {0, 0}, {10, 2}, &large->gameObject()).AddComponent<engine::ui::Text>();
        controller = &engine::GameObject::Create("Ads").AddComponent<hunt::AdsController>();
    }
    // Creates a backdrop and stores it in the given field of the front. It starts inactive, so an
    // active backdrop later on must have been switched on by the code under test.
    engine::ui::RectTransform* Backdrop(const char* name, engine::Ref<engine::ui::RectTransform>& field) {
        auto* rect = world.Rect(name, {0, 0}, {10, 10}).GetComponent<engine::ui::RectTransform>();
        field = rect;
        rect->gameObject().SetActive(false);
        return rect;
    }
    // The cast holds because the front gets its banners from the recorder, which creates this
    // type.
    RecordingMobileAds::Banner& View(TargetBanner slot) {
        return *std::static_pointer_cast<RecordingMobileAds::Banner>(front->front->Banner(slot));
    }
    // The list and the status are filled in while the object is inactive, because an OnEnable
    // transformer applies them as soon as it is activated. With active set to false the object is
    // never enabled and its list is not applied.
    hunt::BannerTransformer& Transformer(std::vector<BannerData> list, hunt::ShowStatus status, bool active = true) {
        auto& go = world.Rect("Panel", {0, 0}, {10, 10}, nullptr, false);
        auto& t = go.AddComponent<hunt::BannerTransformer>();
        t.showStatus = status;
        t.bannerData = std::move(list);
        go.SetActive(active);
        return t;
    }

    test::UiWorld world;
    engine::os::RecordingOperatingSystem system;
    // Declared after the world and the system, so it is destroyed before both of them.
    std::unique_ptr<test::AdsFront> front;
    engine::ui::RectTransform *small = nullptr, *large = nullptr;
    engine::ui::Text* caption = nullptr;
    hunt::AdsController* controller = nullptr;
};

TEST_F(BannerPlacementTest, TheLargeCaptionFacesTheMiddleAndCenterPlacesWithoutShowing) {
    struct Case {
        AdPosition at;
        bool shown;
        engine::Vector2 edge;
    };
    // The caption moves to the edge that faces the screen's middle: a banner at the top gets y =
    // 0, one at the bottom y = 1. Center stores the position and gives 0.5, but leaves the banner,
    // its backdrop and its flag hidden.
    for (Case c : {Case{AdPosition::TopLeft, true, {0.5f, 0}}, Case{AdPosition::BottomRight, true, {0.5f, 1}},
                   Case{AdPosition::Center, false, {0.5f, 0.5f}}}) {
        auto* rect = caption->GetComponent<engine::ui::RectTransform>();
        // Put back to the middle in each round, so the result of one case cannot satisfy the next.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        Transformer({{TargetBanner::largeBanner, false, {0, 0}, c.at}}, hunt::ShowStatus::OnEnable);
        auto& view = View(TargetBanner::largeBanner);
        EXPECT_EQ(view.position, c.at);
        EXPECT_EQ(view.visible, c.shown) << static_cast<int>(c.at);
        EXPECT_EQ(large->gameObject().activeSelf(), c.shown);
        EXPECT_EQ(front->config->LargeBannerShowing, c.shown);
        EXPECT_EQ(rect->pivot.y, c.edge.y) << static_cast<int>(c.at);
        EXPECT_EQ(rect->anchorMin.y, c.edge.y);
    }
}

TEST_F(BannerPlacementTest, ACustomPositionIsTruncatedAndASwitchedOffSlotIsSkipped) {
    front->config->LargeBannerAdsOnOff = false;
    Transformer({{TargetBanner::largeBanner, false, {0, 0}, AdPosition::Top},
                 {TargetBanner::smallBanner, true, {10.7f, -3.9f}, AdPosition::TopRight}},
                hunt::ShowStatus::OnEnable);
    auto& view = View(TargetBanner::smallBanner);
    ASSERT_TRUE(view.point.has_value());
    // Truncation goes toward zero, so 10.7 becomes 10 and -3.9 becomes -3, not -4. The backdrop
    // keeps the unrounded 10.7, as checked below.
    EXPECT_EQ(*view.point, (std::pair<int, int>{10, -3}));
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(small->anchorMin.x, 1);
    EXPECT_NEAR(small->transform().position().x, 10.7f, 1e-3);
    EXPECT_FALSE(View(TargetBanner::largeBanner).visible);
    // An empty list hides every banner.
    Transformer({}, hunt::ShowStatus::OnEnable);
    EXPECT_FALSE(view.visible);
    EXPECT_FALSE(small->gameObject().activeSelf());
    EXPECT_FALSE(front->config->SmallBannerShowing);
}

TEST_F(BannerPlacementTest, AdsOffShowsNoBannerAndNoInterstitial) {
    // A stored 1 turns ads off and 0 turns them on, so this one key blocks both the banner and the
    // interstitial.
    engine::Prefs::Current().SetInt("Ads", 1);
    Transformer({{TargetBanner::smallBanner, false, {0, 0}, AdPosition::Top}}, hunt::ShowStatus::OnEnable);
    EXPECT_FALSE(View(TargetBanner::smallBanner).visible);
    auto& go = engine::GameObject::Create("Memory");
    go.AddComponent<hunt::PerformanceManager>();
    world.Step();
    auto& panel = world.Rect("Pause", {0, 0}, {1, 1}, nullptr, false);
    panel.AddComponent<hunt::PanelAdsController>().panelType = hunt::PanelType::Complete;
    panel.SetActive(true);
    controller->ShowCompleteAds();
    EXPECT_EQ(front->InterstitialShows(), 0);
    engine::Prefs::Current().SetInt("Ads", 0);
    // The panel asks for its ad when it is enabled, so it has to be switched off and on again
    // after the key changes.
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_EQ(front->InterstitialShows(), 1) << "the panel asks once ads are on";
}

TEST_F(BannerPlacementTest, AClickTransformerListensOnceHoweverOftenItIsEnabled) {
    auto& t = Transformer({{TargetBanner::smallBanner, false, {0, 0}, AdPosition::Top}}, hunt::ShowStatus::OnClick);
    // The helper enabled the object once already, so it is enabled three times in total and must
    // still hold a single listener. Enabling alone shows no banner; only the click does.
    for (int i = 0; i < 2; ++i) {
        t.gameObject().SetActive(false);
        t.gameObject().SetActive(true);
    }
    auto& view = View(TargetBanner::smallBanner);
    EXPECT_FALSE(view.visible);
    auto* button = t.GetComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->onClick.RuntimeCount(), 1u);
    button->onClick.Invoke();
    EXPECT_TRUE(view.visible);
}

TEST_F(BannerPlacementTest, AnOverlayRestoresTheTimeScaleSoundAndBannerItFound) {
    for (bool bannerUp : {true, false}) {
        Transformer({{TargetBanner::smallBanner, false, {0, 0}, AdPosition::Top}}, hunt::ShowStatus::OnEnable, bannerUp);
        // In the second round the transformer stays inactive, but the banner from the first round
        // is still up and has to be hidden first.
        if (!bannerUp) controller->HideAllBanners();
        // Half speed instead of 1 tells restoring the old value apart from simply resetting it to
        // normal.
        engine::Time::timeScale(0.5f);
        auto& overlay = engine::GameObject::Create("Overlay").AddComponent<hunt::AdStopGame>();
        world.Step();
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_TRUE(engine::AudioListener::pause());
        EXPECT_FALSE(View(TargetBanner::smallBanner).visible);
        // Disabling the overlay is what brings time, sound and banner back, and the banner returns
        // only if it was up before.
        overlay.gameObject().SetActive(false);
        EXPECT_EQ(engine::Time::timeScale(), 0.5f);
        EXPECT_FALSE(engine::AudioListener::pause());
        EXPECT_EQ(View(TargetBanner::smallBanner).visible, bannerUp) << "no banner stays no banner";
        engine::Time::timeScale(1);
    }
}

}  // namespace
