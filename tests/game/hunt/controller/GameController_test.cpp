/*
 * Drives a whole hunt scene through the GameController's calls and the global events, then reads
 * the outcome from the trunk, wallet, screen parts, analytics and the world's text list of hunt
 * events. Each test, and each round of a loop, builds its own world, and several let it run some
 * frames first so that the tonnage or the car's nearness is settled. Carcasses and other usable
 * objects wait in a shared focus list, which the controller walks from its head. The last tests
 * cover missing parts, a missing gun and leaving a paused hunt.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "engine/kits/VehicleControls.h"
#include "engine/present/AudioListener.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/hunt/core/BuildAudioListener.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/hunt/traps/Trap.h"
#include "game/interface/panels/PauseController.h"
#include "tests/support/HuntSceneWorld.h"

using hunt::GameController;
using hunt::PlayerInfo;
using test::HuntSceneOptions;
using test::HuntSceneWorld;

namespace {

// Reads from the first event of that name. A missing event or key comes back as a marker text
// instead of failing, so a test can also expect an event to be absent.
std::string Param(const engine::sdk::RecordingEngineAnalytics& a, const std::string& event, const std::string& key) {
    for (auto& [name, params] : a.events)
        if (name == event) return params.count(key) ? params.at(key) : "<no " + key + ">";
    return "<no " + event + ">";
}

// Compares addresses, so two carcasses with equal values are still told apart.
bool Holds(HuntSceneWorld& world, const hunt::InteractiveObject& obj) {
    for (auto& r : world.Focused())
        if (r.Get() == &obj) return true;
    return false;
}

}  // namespace

// The controller may be enabled before or after the part that spawns the car, and both orders must
// end alike: the trailer is announced first and the gauge holds the sum.
TEST(GameController, TrailerComesBeforeCarAndTheGaugeHoldsBothTonnagesWhateverTheEnableOrder) {
    for (bool controllerFirst : {true, false}) {
        HuntSceneWorld world;
        auto& s = world.Build({.controllerFirst = controllerFirst, .trailer = "trailer_light"});
        ASSERT_EQ(world.hunt, (std::vector<std::string>{"trailer trailer_light", "car car_ranger"})) << controllerFirst;
        EXPECT_EQ(s.spawnPoint->Tonnage(), 1500);
        // When the controller is enabled first, the gauge must be right at once. In the other
        // order it is checked after one step.
        if (controllerFirst) {
            EXPECT_EQ(s.tonnage->maxValue, 1500) << "the controller heard the trailer first";
        }
        world.Step();
        EXPECT_EQ(s.tonnage->maxValue, 1500) << controllerFirst;
        EXPECT_EQ(engine::kits::VehicleControls::controlMode, engine::kits::VehicleControls::ControlMode::Touch);
    }
}

TEST(GameController, ReportsTheHuntsChoicesOncePerEnabling) {
    HuntSceneWorld world;
    world.Build({.trailer = "trailer_heavy"});
    const auto* guns = hunt::ZavuravGunsSettings::Instance();
    // Stops the test here if the list is empty, because front() on an empty vector is undefined.
    ASSERT_TRUE(guns && !guns->guns.empty());
    // Exactly four events, one each for car, gun, trailer and skin; a second report for the same
    // enabling would raise the count.
    ASSERT_EQ(world.analytics.events.size(), 4u);
    EXPECT_EQ(world.analytics.events[0].first, "use_car");
    EXPECT_EQ(Param(world.analytics, "use_car", "car"), "car_ranger");
    EXPECT_EQ(Param(world.analytics, "use_gun", "gun"), guns->guns.front().id) << "no saved gun: the first one";
    EXPECT_EQ(Param(world.analytics, "use_trailer", "trailer"), "trailer_heavy");
    EXPECT_EQ(Param(world.analytics, "use_skin", "skin"), "none");
}

TEST(GameController, PickUpStaysWithinTheTonnage) {
    struct Case {
        int weight;
        bool taken;
    };
    // The limit is inclusive: 900 + 100 = 1000 still fits, 900 + 101 = 1001 does not.
    for (Case c : {Case{100, true}, Case{101, false}}) {
        HuntSceneWorld world;
        auto& s = world.Build({.carTonnage = 1000});
        world.Step();
        ASSERT_EQ(s.spawnPoint->Tonnage(), 1000);
        world.Carcass("big", 900, 10);
        s.controller->InteractWithFocusedObjects();
        ASSERT_EQ(s.trunk->TotalWeight(), 900);
        ASSERT_EQ(world.ads.InterstitialShows(), 1) << "the pick-up interstitial";
        world.RunFor(3);   // past the cooldown
        // A second advertisement is made available in both rounds, so a count that stays at 1
        // means the refused carcass asked for none, not that none was ready.
        world.ads.ReadyInterstitial();
        auto& next = world.Carcass("next", c.weight, 10);
        s.controller->InteractWithFocusedObjects();
        EXPECT_EQ(s.trunk->TotalWeight(), c.taken ? 1000 : 900) << c.weight;
        EXPECT_EQ(Holds(world, next), !c.taken) << c.weight;
        EXPECT_EQ(s.unloadMarker->enabled(), !c.taken) << "the unload place is shown only for a full trunk";
        EXPECT_EQ(s.ui->Pulsing(), !c.taken);
        EXPECT_EQ(world.ads.InterstitialShows(), c.taken ? 2 : 1) << "one interstitial per pick-up";
    }
}

TEST(GameController, TheWalkPassesATooHeavyCarcassAndReportsThePickUpBeforeTheCarcassGoes) {
    HuntSceneWorld world;
    auto& s = world.Build({.carTonnage = 1000});
    world.Step();
    // At 1200 this is too heavy even for an empty trunk of 1000, so the walk has to go on to the
    // next entry.
    auto& heavy = world.Carcass("heavy", 1200, 10);
    auto& light = world.Carcass("light", 300, 40);
    s.controller->InteractWithFocusedObjects();
    // The event goes out before anything changes: the carcass is still visible and in focus, and
    // its 300 is not yet in the trunk. Listeners can rely on that order.
    EXPECT_EQ(world.hunt.back(), "picked light visible=1 focused=1 trunk=0");
    EXPECT_FALSE(light.gameObject().activeSelf());
    EXPECT_FALSE(Holds(world, light));
    EXPECT_TRUE(Holds(world, heavy));
    EXPECT_EQ(s.trunk->TotalWeight(), 300);
    // The unload place lights up because one carcass was refused, even though another was taken in
    // the same walk.
    EXPECT_TRUE(s.unloadMarker->enabled());
}

TEST(GameController, OtherObjectsAndEmptyEntriesEndTheWalk) {
    HuntSceneWorld world;
    auto& s = world.Build();
    auto& fire = engine::GameObject::Create("CampFire").AddComponent<test::UseCounter>();
    // Focused before the deer, so it is the head of the list. Using it ends the walk, and the deer
    // stays for the next call.
    world.Focus(&fire);
    auto& deer = world.Carcass("deer", 100, 10);
    s.controller->InteractWithFocusedObjects();
    EXPECT_EQ(fire.uses, 1);
    EXPECT_FALSE(Holds(world, fire));
    EXPECT_TRUE(Holds(world, deer)) << "the camp fire was the one used";

    // With the deer still in the list, an empty entry at the head makes two. The walk stops there,
    // so neither is removed and the trunk stays empty.
    world.Focused().insert(world.Focused().begin(), engine::Ref<hunt::InteractiveObject>{});
    s.controller->InteractWithFocusedObjects();
    EXPECT_EQ(world.Focused().size(), 2u) << "an empty head takes nothing and removes nothing";
    EXPECT_EQ(s.trunk->TotalWeight(), 0);
}

TEST(GameController, GettingInAndOutSwapsTheCanvasesAndHandsTheCarTheControls) {
    HuntSceneWorld world;
    auto& s = world.Build({.carAt = {3, 0.05f, 0}, .enableFlashLights = true});
    // Nearness is read after a few frames have run; with the car 3 units away the player counts as
    // near, which EnterCar needs.
    world.StepFrames(3);
    ASSERT_TRUE(s.player.controller->IsPlayerCarNear());
    auto* car = s.spawnPoint->Car();
    ASSERT_NE(car, nullptr);

    s.controller->EnterCar();
    EXPECT_EQ(world.hunt.back(), "in car 1");
    EXPECT_TRUE(s.controller->IsPlayerInCar());
    EXPECT_FALSE(s.fps->gameObject().activeSelf());
    EXPECT_TRUE(s.carCanvas->gameObject().activeSelf());
    EXPECT_TRUE(car->CanControl());
    EXPECT_TRUE(car->LowBeamLight()) << "the low beams follow the hunt's flashlights";
    EXPECT_FALSE(s.player.kit->enabled());
    // Frames run while the player is seated, so the state is checked over time and not just right
    // after the call.
    world.StepFrames(3);
    EXPECT_TRUE(s.controller->IsPlayerInCar()) << "the seat stays within the player's reach";

    s.controller->ExitCar();
    EXPECT_EQ(world.hunt.back(), "in car 0");
    EXPECT_FALSE(s.controller->IsPlayerInCar());
    EXPECT_TRUE(s.fps->gameObject().activeSelf());
    EXPECT_FALSE(s.carCanvas->gameObject().activeSelf());
    EXPECT_FALSE(car->CanControl());
    // Leaving turns the low beams off, although the hunt's flashlight option is still on.
    EXPECT_FALSE(car->LowBeamLight());
    EXPECT_TRUE(s.player.kit->enabled());
}

TEST(GameController, EnteringTheCarLeavesTheZoomAtItsFirstFactor) {
    HuntSceneWorld world;
    auto& s = world.Build({.carAt = {3, 0.05f, 0}});
    world.StepFrames(3);
    ASSERT_TRUE(s.player.controller->IsPlayerCarNear());
    auto* gun = s.player.gun();
    ASSERT_NE(gun, nullptr);
    gun->zoomEnabled = true;
    gun->zoomFactors = {1, 3};
    // Moves the zoom from factor 1 to 3, so that the reset on entering has something to undo.
    s.player.handdle->AutoZoom();
    ASSERT_FLOAT_EQ(s.player.handdle->CurrentZoomFactor(), 3);

    s.controller->EnterCar();
    EXPECT_FALSE(gun->Zooming);
    EXPECT_FLOAT_EQ(s.player.handdle->CurrentZoomFactor(), 1) << "aiming on foot is not slowed by the old zoom";
}

TEST(GameController, WithNoCarNearEnterAndExitDoNothing) {
    HuntSceneWorld world;
    auto& s = world.Build();
    world.StepFrames(3);
    ASSERT_FALSE(s.player.controller->IsPlayerCarNear());
    // Compares the length of the list, not its last line, because building the scene has already
    // written entries. Neither call may add one.
    const size_t before = world.hunt.size();
    s.controller->EnterCar();
    s.controller->ExitCar();
    EXPECT_EQ(world.hunt.size(), before);
}

TEST(GameController, UnloadingPaysTheTrunksRewardIntoTheSavedWallet) {
    HuntSceneWorld world;
    auto& s = world.Build({.carTonnage = 1000});
    std::vector<std::string> updates;
    std::vector<bool> hasLoot;
    // The listeners are attached before the first pick-up so that they hear each change. The text
    // is the running reward: 100, then 100 + 250 = 350, then 0 after unloading.
    s.trunk->onTrunkUpdate.AddListener([&](std::string text) { updates.push_back(text); });
    s.trunk->onTrunkHasLoot.AddListener([&](bool loot) { hasLoot.push_back(loot); });
    world.Carcass("boar", 300, 100);
    s.controller->InteractWithFocusedObjects();
    world.Carcass("hare", 200, 250);
    s.controller->InteractWithFocusedObjects();
    EXPECT_EQ(s.trunk->TotalWeight(), 500);
    EXPECT_EQ(s.trunk->TotalReward(), 350);
    // The trunk holds 500 of 1000, and 900 more would make 1400. The refusal sends no trunk
    // update, which is why the lists below have three entries for four actions.
    world.Carcass("bear", 900, 1000);
    s.controller->InteractWithFocusedObjects();   // does not fit: the unload place lights up
    ASSERT_TRUE(s.unloadMarker->enabled());

    s.controller->UnloadTrunk();
    EXPECT_EQ(world.hunt.back(), "unload 350");
    EXPECT_EQ(updates, (std::vector<std::string>{"100", "350", "0"}));
    EXPECT_EQ(hasLoot, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(s.trunk->TotalWeight(), 0);
    EXPECT_EQ(s.money->Money(), 350);
    // The saved text is encoded, so it is decoded before comparing. This proves that the payment
    // reached the stored preferences and not just the wallet in memory.
    EXPECT_EQ(hunt::PlayerMoney::Decode(engine::Prefs::Current().GetString(hunt::PlayerMoney::MoneyKey(), "")), 350);
    EXPECT_FALSE(s.unloadMarker->enabled());
}

TEST(GameController, TheFlashlightFadesTowardsItsSwitch) {
    HuntSceneWorld world;
    auto& s = world.Build();
    ASSERT_EQ(s.controller->FlashLight(), s.flashLight) << "found among the player's children, inactive too";
    s.controller->SetFlashLightEnable(true);
    world.Step(0.02);
    // One step of 0.02 s covers 0.4 of the way from 0 to the full 8, which is 3.2. The fade closes
    // a share of the remaining gap, so later steps are smaller and the next check allows a
    // tolerance.
    EXPECT_NEAR(s.flashLight->intensity, 8 * 0.4f, 1e-4);
    world.StepFrames(30);
    EXPECT_NEAR(s.flashLight->intensity, 8, 1e-3);
    world.Step(1.0);   // a long frame goes the whole way at once
    s.controller->SetFlashLightEnable(false);
    world.Step(1.0);
    EXPECT_NEAR(s.flashLight->intensity, 0, 1e-6);
}

TEST(GameController, BlowsShowTheDamageAndADeathRunsItsListOnce) {
    HuntSceneWorld world;
    auto& s = world.Build();
    auto* damage = &s.ui->damageUI->gameObject();
    EXPECT_FALSE(damage->activeSelf()) << "hidden when the hunt starts";

    hunt::GlobalEvents::OnPlayerHit(nullptr, 60);
    EXPECT_TRUE(damage->activeSelf());
    EXPECT_TRUE(s.ui->damageImage->gameObject().activeSelf());
    EXPECT_EQ(s.player.controller->health, 40);
    // The first blow left 40, so this one brings -10 and death. The next lowers the health to -15
    // but must not run the death list again.
    hunt::GlobalEvents::OnPlayerHit(nullptr, 50);
    hunt::GlobalEvents::OnPlayerHit(nullptr, 5);
    EXPECT_EQ(s.player.controller->health, -15);
    EXPECT_EQ(s.deaths, (std::vector<std::string>{"dead health=-10"})) << "later blows do not die again";

    // Health above zero arms the death list again, so the next fatal blow counts as a second
    // death.
    s.player.controller->health = 100;   // healed by a camp fire
    hunt::GlobalEvents::OnPlayerHit(nullptr, 200);
    EXPECT_EQ(s.deaths.size(), 2u) << "a new death";
}

TEST(GameController, OnePlacementAtATimeTakesOneTrapAndNeverGoesBelowZero) {
    HuntSceneWorld world;
    auto& s = world.Build({.traps = 1});
    EXPECT_TRUE(s.trapButton->interactable);
    EXPECT_EQ(s.trapsText->text, "1");
    s.controller->SpawnTrap();
    world.RunFor(3);
    // Were the second press to start another placement beside the first, two traps would appear or
    // the count would drop below zero. One trap and a count of 0 rule out both.
    s.controller->SpawnTrap();   // pressed again: the same placement starts over
    world.RunFor(11);
    EXPECT_EQ(engine::FindObjectsOfType<hunt::Trap>().size(), 1u);
    EXPECT_EQ(PlayerInfo::TrapsCount(), 0);
    EXPECT_FALSE(s.trapButton->interactable);
    EXPECT_EQ(s.trapsText->text, "0");

    s.controller->SpawnTrap();
    EXPECT_FALSE(s.placer->IsPlacing()) << "no trap left: nothing starts";
}

TEST(GameController, MissingPartsAndGunsAreLoggedAndSkipped) {
    HuntSceneWorld world;
    test::TempResources resources;
    // The empty gun list has to be in place before the controller is added, because its absence of
    // guns is expected in the log right after AddComponent.
    resources.Write("Zavurav/GunSettings", R"({"type": "ZavuravGunsSettings", "fields": {"guns": []}})");
    auto& go = engine::GameObject::Create("Lonely");
    auto& controller = go.AddComponent<GameController>();
    EXPECT_TRUE(world.log.Contains(std::string(GameController::MISSING_PART) + "CarSpawnPoint"));
    EXPECT_TRUE(world.log.Contains(GameController::NO_GUNS));
    // With no guns and no scene parts, the skin event is not sent at all, which differs from
    // sending it with "none".
    EXPECT_EQ(Param(world.analytics, "use_skin", "skin"), "<no use_skin>");
    world.Carcass("deer", 10, 10);
    // These calls run with the car, trunk, placer and screen absent. Getting through them is part
    // of the test, as each has to cope with its missing part.
    controller.InteractWithFocusedObjects();   // no car: nothing fits
    controller.UnloadTrunk();
    controller.SpawnTrap();
    controller.EnterCar();
    hunt::GlobalEvents::OnPlayerHit(nullptr, 10);
    world.Step();
    EXPECT_EQ(world.Focused().size(), 1u);
}

TEST(GameController, EnteringWithoutAGunLogsAndStillSeatsThePlayer) {
    HuntSceneWorld world;
    auto& s = world.Build({.carAt = {3, 0.05f, 0}, .withGun = false});
    world.StepFrames(3);
    s.controller->EnterCar();
    // The missing gun costs a log line and the zoom reset, but the player must still end up in the
    // seat.
    EXPECT_TRUE(world.log.Contains(GameController::NO_CURRENT_GUN));
    EXPECT_TRUE(s.controller->IsPlayerInCar());
}

TEST(GameController, LeavingOrRestartingAPausedHuntResumesTimeAndSound) {
    for (bool restart : {true, false}) {
        HuntSceneWorld world;
        engine::GameObject::Create("Listener").AddComponent<hunt::BuildAudioListener>();
        auto& s = world.Build();
        // Pausing sets the time scale and the listener volume to 0. Both are global and outlive
        // the scene, so a hunt left while paused would hand a frozen, silent game to whatever
        // comes next.
        hunt::PauseController::Apply(true);
        ASSERT_EQ(engine::Time::timeScale(), 0);
        ASSERT_EQ(engine::AudioListener::volume(), 0);
        if (restart) s.ui->OnRestartButtonPressed();
        else s.controller->gameObject().SetActive(false);   // as the scene goes
        EXPECT_EQ(engine::Time::timeScale(), 1) << restart;
        EXPECT_EQ(engine::AudioListener::volume(), 1) << restart;
    }
}
