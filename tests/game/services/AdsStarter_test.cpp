/*
 * Drives the ads front against recorders for the ads SDK, the consent platform and the operating
 * system, so a test plays the other side by answering what the front asked for. The fixture
 * configures a services object, then builds a front, activates it and steps a frame; from there a
 * test completes the initialization, then the loads, and reads back shows, waiting requests and
 * log lines. The starter keeps static state that outlives a front, so it is reset around each test
 * and again in loops that build several fronts. Time moves only when the world is stepped, which
 * lets retry delays and ad expiry be checked closely.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Prefs.h"
#include "engine/os/RecordingOperatingSystem.h"
#include "engine/present/Screen.h"
#include "engine/sdk/RecordingConsentPlatform.h"
#include "engine/sdk/RecordingMobileAds.h"
#include "engine/ui/Button.h"
#include "game/services/ads/AdsConsentController.h"
#include "game/services/ads/AdsStarter.h"
#include "game/services/general/AdsDataManager.h"
#include "game/services/remoteconfig/RemoteRunConfiguration.h"
#include "game/services/remoteconfig/RemoteSetup.h"
#include "game/services/rewarded/RewardedButton.h"
#include "tests/support/UiWorld.h"

using namespace engine;
using engine::sdk::AdFormat;
using engine::sdk::ConsentStatus;
using engine::sdk::RecordingConsentPlatform;
using engine::sdk::RecordingMobileAds;
using hunt::AdsStarter;

namespace {

class AdsStarterTest : public ::testing::Test {
protected:
    AdsStarterTest() {
        AdsStarter::ResetForNewRun();
        system.application.identifier = "com.hunt.game";
        // Created inactive so that ids and switches are filled in before SetActive(true) wakes the
        // components.
        auto& services = world.Rect("Services", {0, 0}, {10, 10}, nullptr, false);
        config = &services.AddComponent<hunt::AdsDataManager>();
        // The ids carry white space at the ends and in the middle: " inter unit\t" has to reach
        // the SDK as "interunit", so trimming the ends alone would not be enough.
        config->interstitialID = " inter unit\t";
        config->rewardedVideoID = "rewarded unit";
        config->AppOpenAdID = "app open";
        config->smallBannerID = "small\nunit";
        config->CompleteAdsOnOff = true;
        config->RewardedAdsOnOff = true;
        config->usingAdmobRewarded = true;
        config->AppOpenAdsOnOff = true;
        config->SmallBannerAdsOnOff = true;
        setup = &services.AddComponent<hunt::RemoteSetup>();
        run.EnsureLoaded();
        // Differs from the application identifier set above, so a test runs outside test mode
        // unless it changes that identifier before the front starts.
        run.testingIdentifier = "com.hunt.testing";
        consentController = &services.AddComponent<hunt::AdsConsentController>();
        services.SetActive(true);
    }
    ~AdsStarterTest() override { AdsStarter::ResetForNewRun(); }

    // Builds a front and leaves its initialization request, if it made one, unanswered. The
    // consent status and the controller are set before activation because the start already acts
    // on them: Obtained starts the service at once, Required waits for the consent flow.
    AdsStarter& Front(bool returningPlayer = true) {
        consent.status = returningPlayer ? ConsentStatus::Obtained : ConsentStatus::Required;
        auto& go = world.Rect("AdsFront", {0, 0}, {10, 10}, nullptr, false);
        auto& front = go.AddComponent<AdsStarter>();
        front._consentController = consentController;
        go.SetActive(true);
        world.Step();   // its start
        return front;
    }
    // A front whose service has started and asked for its ads.
    AdsStarter& Started() {
        // Answers the pending initialization with one ready adapter, which makes the front request
        // its ads. The loads stay open until a test completes them.
        auto& front = Front();
        ads.CompleteInitialize(sdk::InitializationStatus{{{"Local", "Ready"}}});
        return front;
    }
    // Lists the recorded loads of one format in the order they were made.
    std::vector<std::string> Units(AdFormat format) const {
        std::vector<std::string> units;
        for (auto& l : ads.loads)
            if (l.format == format) units.push_back(l.unitId);
        return units;
    }

    // Members are destroyed in reverse order, so the recorders go before the world. The fixture's
    // destructor body runs before either, while all of them still exist.
    test::UiWorld world;
    os::RecordingOperatingSystem system;
    RecordingMobileAds ads;
    RecordingConsentPlatform consent;
    hunt::AdsDataManager* config = nullptr;
    hunt::RemoteSetup* setup = nullptr;
    hunt::RemoteRunConfiguration& run = hunt::RemoteRunConfiguration::Instance();
    hunt::AdsConsentController* consentController = nullptr;
};

TEST_F(AdsStarterTest, OutsideTestModeTheConfiguredUnitsAreAskedForWithoutWhiteSpace) {
    Started();
    EXPECT_FALSE(run.adsTestMode);
    EXPECT_TRUE(ads.testDeviceIds.empty());
    EXPECT_EQ(Units(AdFormat::Interstitial), (std::vector<std::string>{"interunit"}));
    EXPECT_EQ(Units(AdFormat::Rewarded), (std::vector<std::string>{"rewardedunit"}));
    EXPECT_EQ(Units(AdFormat::AppOpen), (std::vector<std::string>{"appopen"}));
    // An assertion, since the lines below index the first banner and must not run on an empty
    // list.
    ASSERT_EQ(ads.banners.size(), 1u);
    EXPECT_EQ(ads.banners[0]->unitId, "smallunit");
    EXPECT_FALSE(ads.banners[0]->visible);   // made hidden
    EXPECT_TRUE(ads.eventsOnMainThread);
}

TEST_F(AdsStarterTest, TheTestingIdentifierChoosesTheTestUnitsAndDevices) {
    // Has to happen before Started(), because the front picks its units while starting.
    system.application.identifier = "com.hunt.testing";
    Started();
    EXPECT_TRUE(run.adsTestMode);
    EXPECT_TRUE(run.engineTestMode);
    EXPECT_EQ(ads.testDeviceIds, AdsStarter::TestDeviceIds());
    EXPECT_EQ(Units(AdFormat::Interstitial), (std::vector<std::string>{config->admobInterTestId}));
    EXPECT_EQ(Units(AdFormat::Rewarded), (std::vector<std::string>{config->admobRewardedTestId}));
    EXPECT_EQ(ads.banners[0]->unitId, config->admobBannerTestId);
}

TEST_F(AdsStarterTest, AReturningPlayerStartsTheServiceOnceAndAFailedStartIsTriedAgain) {
    Front(true);
    EXPECT_EQ(ads.initializations.size(), 1u);   // before the first frame ended
    // The optional has three states here: false while a start is pending, empty after a failed
    // start, and true once the service is ready.
    EXPECT_EQ(AdsStarter::Initialized(), std::optional<bool>(false));
    ASSERT_TRUE(ads.CompleteInitialize(std::nullopt));   // no status: the start failed
    EXPECT_FALSE(AdsStarter::Initialized().has_value());
    EXPECT_TRUE(ads.loads.empty());

    // The consent that completes next finds the service not started, and starts it.
    ASSERT_TRUE(RecordingConsentPlatform::Answer(consent.updates));
    // The failed request left the list when it was completed, so this single entry is the second
    // attempt.
    EXPECT_EQ(ads.initializations.size(), 1u);
    ASSERT_TRUE(ads.CompleteInitialize(sdk::InitializationStatus{{{"Local", "Ready"}}}));
    EXPECT_EQ(AdsStarter::Initialized(), std::optional<bool>(true));
    EXPECT_TRUE(hunt::AdsDataManager::isAdsInit);
    EXPECT_TRUE(world.log.Contains("Adapter Local is Ready"));
    EXPECT_FALSE(ads.loads.empty());
}

TEST_F(AdsStarterTest, ANewPlayerIsAskedFirstAndTheGameWaitsForTheForm) {
    Front(false);
    EXPECT_TRUE(ads.initializations.empty());   // nothing before consent
    ASSERT_TRUE(RecordingConsentPlatform::Answer(consent.updates));
    EXPECT_EQ(Time::timeScale(), 0);             // the form is up
    // The recorder's status is changed by hand before the form is answered, so the form's callback
    // already sees the new status.
    consent.status = ConsentStatus::Obtained;
    ASSERT_TRUE(RecordingConsentPlatform::Answer(consent.forms));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(ads.initializations.size(), 1u);
    EXPECT_TRUE(world.log.Contains("Consent status: Obtained"));
}

TEST_F(AdsStarterTest, ARefusedConsentStartsNoService) {
    Front(false);
    RecordingConsentPlatform::Answer(consent.updates);
    RecordingConsentPlatform::Answer(consent.forms, "The form was dismissed.");
    EXPECT_TRUE(world.log.Contains("Failed to gather consent with error: The form was dismissed."));
    // The clock must run again after a failed form too, or a refusal would leave the game frozen.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(ads.initializations.empty());
}

TEST_F(AdsStarterTest, ARewardedAdPaysItsActionOnceAndNeverWithoutAnAd) {
    auto& front = Started();
    int paid = 0;
    // No ad has loaded yet, so this action must be dropped and not kept for a later ad; the final
    // count of 1 would expose it.
    front.ShowRewardedAd([&] { ++paid; });
    EXPECT_TRUE(world.log.Contains("Rewarded ad is not ready yet."));

    auto ad = ads.CompleteLoad(AdFormat::Rewarded);
    ASSERT_TRUE(ad);
    front.ShowRewardedAd([&] { ++paid; });
    front.ShowRewardedAd([&] { paid += 100; });   // a double tap: the ad on screen is spent
    EXPECT_EQ(ad->shows, 1);
    // One error comes from the call before any ad was loaded and one from the double tap: 1 + 1 =
    // 2.
    EXPECT_EQ(world.log.Count(LogLevel::Error), 2u);
    ASSERT_TRUE(ad->EarnReward({10, "coins"}));
    // The SDK side reports the same reward twice. Only the first show's action may run, and only
    // once, so paid ends at 1 and not at 2 or 101.
    ad->EarnReward({10, "coins"});
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(world.log.Contains("Rewarded ad granted a reward: 10 coins"));

    ad->Close();   // a fresh one is asked for at once
    EXPECT_EQ(ads.Waiting(AdFormat::Rewarded), 1u);
}

TEST_F(AdsStarterTest, ARewardAfterTheCloseStillPaysItsOwnShowOnly) {
    auto& front = Started();
    int first = 0, second = 0;
    auto ad = ads.CompleteLoad(AdFormat::Rewarded);
    front.ShowRewardedAd([&] { ++first; });
    // Closing comes before the reward here, so the front must keep the action with its own show
    // instead of discarding it on close.
    ad->Close();
    ad->EarnReward();
    EXPECT_EQ(first, 1);

    // There is a load to complete because closing the first ad requested a replacement.
    auto next = ads.CompleteLoad(AdFormat::Rewarded);
    front.ShowRewardedAd([&] { ++second; });
    ad->EarnReward();   // the old show's callback again: nothing
    next->EarnReward();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsStarterTest, ARewardForAFrontThatIsGonePaysNothing) {
    auto& front = Started();
    int paid = 0;
    auto ad = ads.CompleteLoad(AdFormat::Rewarded);
    front.ShowRewardedAd([&] { ++paid; });
    // Destruction is finished by the following step. The ad outlives its front, so its callback
    // has to notice that the front is gone.
    Destroy(&front.gameObject());
    world.Step();
    ad->EarnReward();
    EXPECT_EQ(paid, 0);
}

TEST_F(AdsStarterTest, AnAppOpenAdLivesFourHoursAndIsShownOnce) {
    // The two ages sit on either side of the limit: 14399 seconds is still in time, while exactly
    // 14400 is already too old.
    for (double age : {4 * 3600.0 - 1, 4 * 3600.0}) {
        AdsStarter::ResetForNewRun();
        auto& front = Started();
        auto ad = ads.CompleteLoad(AdFormat::AppOpen);
        world.Step(age);
        world.log.Clear();
        front.ShowAppOpenAd();
        const bool inTime = age < 4 * 3600.0;
        EXPECT_EQ(ad->shows, inTime ? 1 : 0) << age;
        EXPECT_TRUE(world.log.Contains(inTime ? "Showing app open ad." : "App open ad is not ready yet.")) << age;
        front.ShowAppOpenAd();
        // In the first round the ad was spent by the first call, in the second it had expired, so
        // a further call must never raise the count above one.
        EXPECT_LE(ad->shows, 1);
        // The front is removed before the next round, which would otherwise create a second one
        // beside it.
        Destroy(&front.gameObject());
        world.Step();
    }
}

TEST_F(AdsStarterTest, AdsSwitchedOffShowNoAppOpenAdButRewardedAdsStill) {
    // A value of 1 switches ads off. The app open ad is still loaded, as the next lines show, but
    // it is held back when asked to show.
    Prefs::Current().SetInt("Ads", 1);
    auto& front = Started();
    auto appOpen = ads.CompleteLoad(AdFormat::AppOpen);
    front.ShowAppOpenAd();
    EXPECT_EQ(appOpen->shows, 0);
    auto rewarded = ads.CompleteLoad(AdFormat::Rewarded);
    front.ShowRewardedAd([] {});
    EXPECT_EQ(rewarded->shows, 1);
}

TEST_F(AdsStarterTest, AFailedLoadIsTriedAgainAfterFiveThenTenSeconds) {
    Started();
    // The values fit a delay that doubles from 5 and stops at 300: the seventh would be 5 * 64 =
    // 320 and is cut to 300. The fortieth checks that a large count stays at the cap and does not
    // overflow.
    EXPECT_EQ(AdsStarter::RetryDelay(1), 5);
    EXPECT_EQ(AdsStarter::RetryDelay(7), 300);
    EXPECT_EQ(AdsStarter::RetryDelay(40), 300);

    ads.CompleteLoad(AdFormat::Interstitial, RecordingMobileAds::Outcome::Failed);
    EXPECT_TRUE(world.log.Contains("Interstitial ad failed to load an ad with error : No fill."));
    // Together with the 0.2 below this brackets the five second delay: nothing at 4.9, a new
    // request by 5.1.
    world.RunFor(4.9);
    EXPECT_EQ(ads.Waiting(AdFormat::Interstitial), 0u);
    world.RunFor(0.2);
    ASSERT_EQ(ads.Waiting(AdFormat::Interstitial), 1u);
    // Neither an ad nor an error arrives. It counts as the second failure in a row, so the next
    // wait is ten seconds, bracketed by 9.9 and 10.1.
    ads.CompleteLoad(AdFormat::Interstitial, RecordingMobileAds::Outcome::Neither);
    EXPECT_TRUE(world.log.Contains("Unexpected error: Interstitial load event fired with null ad and null error."));
    world.RunFor(9.9);
    EXPECT_EQ(ads.Waiting(AdFormat::Interstitial), 0u);
    world.RunFor(0.2);
    ASSERT_TRUE(ads.CompleteLoad(AdFormat::Interstitial));
    world.RunFor(60);
    EXPECT_EQ(ads.Waiting(AdFormat::Interstitial), 0u);   // loaded: nothing more to ask
}

TEST_F(AdsStarterTest, ABannerThatFailsToLoadIsAskedForAgainLater) {
    Started();
    ASSERT_EQ(ads.banners.size(), 1u);
    ads.banners[0]->FailLoad("No fill.");
    world.RunFor(5.1);
    // The retry makes a new banner and destroys the failed one, so the list grows to two.
    ASSERT_EQ(ads.banners.size(), 2u);
    EXPECT_TRUE(ads.banners[0]->destroyed);
    ads.banners[1]->CompleteLoad();
}

TEST_F(AdsStarterTest, BackdropsAreSizedFromTheDensityAndTheCanvasScale) {
    config->safetyMarginForSmallBanners = {10, 4};
    config->safetyMarginForLargeBanners = {20, 8};
    Screen::SetResolution(1920, 1080);
    struct Case {
        float dpi, scale;
        Vector2 small, large, adaptive;
    };
    // The expected sizes are banner units times dpi / 160 / scale, plus the margin. At 320 dpi and
    // scale 2 the factor is 1, so 320x50 becomes 330x54; at 240 dpi and scale 1 it is 1.5, giving
    // 480x75 and then 490x79. The adaptive width stays at the screen's 1920 in both cases, and
    // only its height follows the factor.
    for (auto c : {Case{320, 2, {330, 54}, {320, 258}, {1930, 64}}, Case{240, 1, {490, 79}, {470, 383}, {1930, 94}}}) {
        AdsStarter::ResetForNewRun();
        system.dpi = c.dpi;
        auto& go = world.Rect("AdsFront", {0, 0}, {10, 10}, nullptr, false);
        auto& canvas = world.canvas;
        canvas.scaleFactor = c.scale;
        auto& front = go.AddComponent<AdsStarter>();
        front.canvas = &canvas;
        front.BG_For_Small_Banner = world.Rect("Small", {0, 0}, {1, 1}).GetComponent<ui::RectTransform>();
        go.SetActive(true);
        world.Step();
        EXPECT_EQ(front.Backdrop(hunt::TargetBanner::smallBanner)->size(), c.small) << c.dpi;
        // No large or adaptive backdrop is assigned, so these sizes are read from the front's
        // fields and the margin is added here.
        EXPECT_EQ(front.largeBannerSize + config->safetyMarginForLargeBanners, c.large) << c.dpi;
        EXPECT_EQ(front.adaptiveBannerSize + config->safetyMarginForSmallBanners, c.adaptive) << c.dpi;
        Destroy(&go);
        world.Step();
    }
}

TEST_F(AdsStarterTest, ASecondFrontGoesAndNeverStartsTheService) {
    auto& first = Front();
    auto& go = world.Rect("AdsFront2", {0, 0}, {10, 10}, nullptr, false);
    auto& second = go.AddComponent<AdsStarter>();
    second._consentController = consentController;
    go.SetActive(true);
    world.Step();
    // The first front stays the instance, and the second adds neither an initialization nor a
    // consent update.
    EXPECT_EQ(AdsStarter::Instance(), &first);
    EXPECT_EQ(ads.initializations.size(), 1u);
    EXPECT_EQ(consent.updates.size(), 1u);
}

TEST_F(AdsStarterTest, ARewardedButtonIsTappableWhileAnAdCanShowAndPaysItsList) {
    auto& front = Started();
    auto& button = world.Widget<ui::Button>("Watch", {0, 0}, {10, 10});
    auto& rewarded = button.gameObject().AddComponent<hunt::RewardedButton>();
    int rewards = 0;
    rewarded.reward_CallBack.AddListener([&] { ++rewards; });
    world.Step();
    EXPECT_TRUE(button.interactable);   // no ad held yet: unchanged
    button.Press();
    EXPECT_TRUE(world.log.Contains("Rewarded ad is not ready yet."));

    auto ad = ads.CompleteLoad(AdFormat::Rewarded);
    world.Step();
    EXPECT_TRUE(button.interactable);
    // The button follows the held ad frame by frame, so each change of canShow needs a step before
    // interactable reflects it.
    ad->canShow = false;
    world.Step();
    EXPECT_FALSE(button.interactable);
    ad->canShow = true;
    world.Step();
    button.Press();
    ad->EarnReward();
    EXPECT_EQ(rewards, 1);
    (void)front;
}

}  // namespace
