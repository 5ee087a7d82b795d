/*
 * Checks when a request for an ad ends in an interstitial. Build puts a controller and a memory
 * manager on one object, over a device with the given memory. Whether a request then shows
 * anything depends on the ads flag, the switch for its moment, the memory check, the cooldown and
 * the priority list. The front counts shows over the whole test, and ReadyInterstitial supplies
 * the next ad.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "engine/os/RecordingOperatingSystem.h"
#include "game/services/ads/AdsController.h"
#include "game/services/ads/PerformanceManager.h"
#include "tests/support/AdsFront.h"
#include "tests/support/UiWorld.h"

using hunt::AdsController;
using hunt::AdsPriority;
using hunt::PerformanceManager;

namespace {

// A scene that asks for ads: the ads front with an interstitial held, the scene's controller and
// memory manager on a device of `memory` megabytes.
class AdsControllerTest : public ::testing::Test {
protected:
    // Memory and floor are set before the object becomes active, so the manager starts with both.
    void Build(int64_t memory = 4096, int floor = 1024) {
        system.memoryMegabytes = memory;
        auto& go = engine::GameObject::Create("Ads");
        go.SetActive(false);
        controller = &go.AddComponent<AdsController>();
        manager = &go.AddComponent<PerformanceManager>();
        manager->minimum_Memeory_Allowing_Ads = floor;
        go.SetActive(true);
        world.Step();   // the manager's first frame
    }

    // front takes a reference to world, so world has to be declared, and thus constructed, before
    // it.
    test::UiWorld world;
    engine::os::RecordingOperatingSystem system;
    test::AdsFront front{world, true};
    AdsController* controller = nullptr;
    PerformanceManager* manager = nullptr;
};

TEST_F(AdsControllerTest, TheCooldownDropsRequestsForTwoRealSecondsEvenWhilePaused) {
    Build();
    controller->ShowCompleteAds();
    ASSERT_EQ(front.InterstitialShows(), 1);
    // Without a fresh ad, the refusal at +1 s could be put down to an empty front instead of the
    // cooldown.
    front.ReadyInterstitial();
    engine::Time::timeScale(0);   // a paused game does not hold the cooldown
    world.RunFor(1);
    controller->ShowCompleteAds();
    EXPECT_EQ(front.InterstitialShows(), 1) << "+1 s: dropped, not queued";
    world.RunFor(2);
    controller->ShowCompleteAds();
    EXPECT_EQ(front.InterstitialShows(), 2) << "+3 s: shown";
    engine::Time::timeScale(1);
}

TEST_F(AdsControllerTest, TheMemoryFloorMustBeExceeded) {
    // The count runs on across passes: 1024 shows nothing, so the 1 expected at 1025 is that
    // pass's own. The three seconds at the end outlast the two-second cooldown.
    for (int64_t memory : {1024, 1025}) {
        Build(memory, 1024);
        controller->ShowCompleteAds();
        EXPECT_EQ(front.InterstitialShows(), memory > 1024 ? 1 : 0) << memory;
        EXPECT_EQ(controller->interstitial_Safety_Check, memory > 1024) << memory;
        engine::Destroy(&controller->gameObject());
        world.RunFor(3);
        front.ReadyInterstitial();
    }
}

TEST_F(AdsControllerTest, ThePriorityWalkShowsOnlyThroughANetwork) {
    Build();
    front.config->CompleteAds = {AdsPriority::CrossPromo};
    controller->ShowCompleteAds();
    EXPECT_EQ(front.InterstitialShows(), 0);
    EXPECT_FALSE(controller->interstitial_Safety_Check) << "nothing shown starts no cooldown";
    // This request follows at once and is shown, as the first one showed nothing and so started no
    // cooldown. CrossPromo is passed over and the walk goes on to Admob.
    front.config->CompleteAds = {AdsPriority::CrossPromo, AdsPriority::Admob};
    controller->ShowCompleteAds();
    EXPECT_EQ(front.InterstitialShows(), 1);
    EXPECT_TRUE(controller->interstitial_Safety_Check);
}

TEST_F(AdsControllerTest, EachMomentHasItsSwitchAndTheAdsFlagSilencesThemAll) {
    Build();
    front.config->CompleteAdsOnOff = false;
    front.config->PauseAdsOnOff = true;
    front.config->PauseAds = {AdsPriority::Admob};
    controller->ShowCompleteAds();
    EXPECT_EQ(front.InterstitialShows(), 0) << "its switch is off";
    engine::Prefs::Current().SetInt("Ads", 1);
    controller->ShowPauseAds();
    EXPECT_EQ(front.InterstitialShows(), 0) << "ads off";
    engine::Prefs::Current().SetInt("Ads", 0);
    // The same request goes through as soon as the flag is 0: the flag is read when the request is
    // made, and a silenced request starts no cooldown.
    controller->ShowPauseAds();
    EXPECT_EQ(front.InterstitialShows(), 1);
}

TEST_F(AdsControllerTest, WithoutAMemoryManagerNothingShowsAndTheFiguresOutliveTheirScene) {
    Build(0, 0);
    // Controller and manager share this object, so both go. ResetForNewRun then drops the figures
    // the manager left behind.
    engine::Destroy(&manager->gameObject());
    world.Step();
    EXPECT_EQ(PerformanceManager::Instance(), nullptr);
    PerformanceManager::ResetForNewRun();
    auto& go = engine::GameObject::Create("Ads");
    controller = &go.AddComponent<AdsController>();
    controller->ShowCompleteAds();
    EXPECT_EQ(front.InterstitialShows(), 0) << "no memory manager was ever made";
    // A manager's figures stay readable once it is gone.
    system.memoryMegabytes = 2048;
    auto& memory = engine::GameObject::Create("Memory").AddComponent<PerformanceManager>();
    world.Step();
    EXPECT_TRUE(memory.Check_If_System_Can_Handle_An_Ad());
    engine::Destroy(&memory.gameObject());
    world.Step();
    // The manager is gone by now, yet the figures it took at 2048 megabytes still let the ad
    // through.
    controller->ShowCompleteAds();
    EXPECT_EQ(front.InterstitialShows(), 1);
}

TEST_F(AdsControllerTest, ALowMemoryWarningUnloadsUnusedAssets) {
    Build();
    system.lowMemory.Raise();
    EXPECT_EQ(system.unloads, 1);
}

TEST_F(AdsControllerTest, ALaterControllerRemovesItself) {
    Build();
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
    engine::Ref<AdsController> second(&engine::GameObject::Create("Second").AddComponent<AdsController>());
    world.Step();
    EXPECT_EQ(AdsController::Instance(), controller);
    EXPECT_FALSE(static_cast<bool>(second));
}

}  // namespace
