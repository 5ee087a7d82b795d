/*
 * Drives the local ad service and the local consent platform through simulated frames and checks
 * when their callbacks run. Each test makes a request, sees that nothing has answered inside the
 * call, then advances `world` and looks at locals the callbacks filled by reference. The ad tests
 * share the fixture's world and service, while the consent test builds two worlds over one
 * in-memory preference store to imitate two runs of the game.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Prefs.h"
#include "engine/sdk/LocalConsentPlatform.h"
#include "engine/sdk/LocalMobileAds.h"
#include "tests/support/World.h"

using namespace engine::sdk;

namespace {

class LocalMobileAdsTest : public ::testing::Test {
protected:
    // Loads an ad of `format` and runs until it arrives.
    std::shared_ptr<FullScreenAd> Loaded(AdFormat format) {
        std::shared_ptr<FullScreenAd> ad;
        ads.Load(format, "unit", [&](std::shared_ptr<FullScreenAd> a, std::optional<AdError> e) {
            EXPECT_FALSE(e);
            ad = std::move(a);
        });
        // Half a second is longer than the 0.4 s load delay below, so the callback has run before
        // `ad` is returned and its captured reference is no longer needed.
        world.RunFor(0.5);
        return ad;
    }

    // Declared before `ads`, so the world exists when the service is built and is destroyed after
    // it.
    test::World world;
    LocalMobileAds ads{LocalMobileAds::Settings{0.4, {10, "coins"}, {1000, "USD"}}};
};

TEST_F(LocalMobileAdsTest, StartsAtTheNextFrameAndLoadsAfterItsDelay) {
    std::optional<InitializationStatus> status;
    ads.Initialize([&](std::optional<InitializationStatus> s) { status = std::move(s); });
    EXPECT_FALSE(status);
    world.Step();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->adapters.size(), 1u);

    bool arrived = false;
    ads.Load(AdFormat::Interstitial, "unit", [&](std::shared_ptr<FullScreenAd> ad, std::optional<AdError>) {
        arrived = ad != nullptr;
    });
    // 0.38 s stops just short of the 0.4 s delay; the further 0.04 s brings the total to 0.42 s
    // and crosses it.
    world.RunFor(0.38);
    EXPECT_FALSE(arrived);
    world.RunFor(0.04);
    EXPECT_TRUE(arrived);
}

TEST_F(LocalMobileAdsTest, ARewardedAdRaisesItsEventsInOrderLaterAndShowsOnce) {
    auto ad = Loaded(AdFormat::Rewarded);
    ASSERT_TRUE(ad && ad->CanShowAd());
    std::vector<std::string> events;
    ad->events.onOpened = [&] { events.push_back("opened"); };
    ad->events.onImpression = [&] { events.push_back("impression"); };
    ad->events.onPaid = [&](const AdValue& v) { events.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode); };
    ad->events.onClosed = [&] { events.push_back("closed"); };
    ad->events.onFailedToShow = [&](const AdError&) { events.push_back("failed"); };

    ad->Show([&](const Reward& r) { events.push_back("reward " + std::to_string(int(r.amount)) + " " + r.type); });
    // Show raises no event inside the call, yet the ad counts as used at once, so a second Show
    // cannot slip in before the next frame.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ad->CanShowAd());
    world.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 1000 USD", "reward 10 coins", "closed"}));
    EXPECT_EQ(ads.Shown(), 1);

    ad->Show(nullptr);   // a shown ad cannot be shown again
    world.Step();
    EXPECT_EQ(events.back(), "failed");
    EXPECT_EQ(ads.Shown(), 1);
}

TEST_F(LocalMobileAdsTest, AnAdLetGoOrAServiceGoneRaisesNothing) {
    auto ad = Loaded(AdFormat::Interstitial);
    int closed = 0;
    ad->events.onClosed = [&] { ++closed; };
    ad->Show(nullptr);
    // This drops the last reference while the events of Show are still waiting; they must neither
    // run nor keep the ad alive.
    ad.reset();
    world.Step();
    EXPECT_EQ(closed, 0);

    // The opposite order of lifetimes: the ad outlives the service that made it. Even with a delay
    // of 0 it arrives only after a step.
    std::shared_ptr<FullScreenAd> orphan;
    {
        LocalMobileAds other(LocalMobileAds::Settings{0, {10, "coins"}, {1000, "USD"}});
        other.Load(AdFormat::AppOpen, "unit", [&](std::shared_ptr<FullScreenAd> a, std::optional<AdError>) { orphan = a; });
        world.Step();
        ASSERT_TRUE(orphan);
    }
    EXPECT_FALSE(orphan->CanShowAd());   // its service is gone
    int opened = 0;
    orphan->events.onOpened = [&] { ++opened; };
    orphan->Show(nullptr);
    world.Step();
    EXPECT_EQ(opened, 0);
}

TEST_F(LocalMobileAdsTest, ABannerLoadsAfterTheDelayAndRecordsAnImpressionWhenShown) {
    auto view = ads.CreateBannerView("banner", AdSize::Banner(), AdPosition::Top);
    int loaded = 0, impressions = 0;
    view->onLoaded = [&] { ++loaded; };
    view->events.onImpression = [&] { ++impressions; };
    view->Load();
    // Hidden before it arrives, the banner still reports its load once, and the whole test must
    // yield exactly one impression.
    view->Hide();
    world.RunFor(0.5);
    EXPECT_EQ(loaded, 1);
    view->Show();
    world.Step();
    EXPECT_EQ(impressions, 1);
}

TEST(LocalConsentPlatform, AFirstRunIsAskedOnceAndALaterRunMayRequestAdsAtOnce) {
    engine::Prefs::SetCurrent(engine::Prefs::OpenInMemory());
    {
        test::World world;
        LocalConsentPlatform consent(1.0);
        EXPECT_FALSE(consent.CanRequestAds());
        bool updated = false, answered = false;
        consent.Update([&](std::optional<std::string> e) { updated = !e; });
        world.Step();
        ASSERT_TRUE(updated);
        EXPECT_EQ(consent.Status(), ConsentStatus::Required);
        consent.LoadAndShowConsentFormIfRequired([&](std::optional<std::string> e) { answered = !e; });
        // The form takes 1.0 s here: after 0.9 s there is no answer, after 1.1 s there is.
        world.RunFor(0.9);
        EXPECT_FALSE(answered);
        world.RunFor(0.2);
        EXPECT_TRUE(answered);
        EXPECT_TRUE(consent.CanRequestAds());
    }
    test::World world;
    LocalConsentPlatform consent(1.0);
    EXPECT_TRUE(consent.CanRequestAds());   // kept from the run before
    bool answered = false;
    consent.LoadAndShowConsentFormIfRequired([&](std::optional<std::string>) { answered = true; });
    world.Step();
    EXPECT_TRUE(answered);   // nothing to ask
    // Takes the in-memory store away again so that the stored answer does not reach later tests in
    // this process.
    engine::Prefs::SetCurrent(nullptr);
}

}  // namespace
