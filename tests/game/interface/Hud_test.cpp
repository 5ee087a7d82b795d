#include <gtest/gtest.h>

#include "engine/data/Prefs.h"
#include "engine/kits/FirstPersonController.h"
#include "engine/kits/VehicleControls.h"
#include "game/hunt/core/SceneTransaction.h"
#include "game/interface/hud/CarGUISettings.h"
#include "game/interface/hud/FPSGUISettings.h"
#include "tests/support/HuntSceneWorld.h"

using hunt::CarGUISettings;
using hunt::FPSGUISettings;
using test::HuntSceneWorld;

namespace {

// A default GunState is applied after the setup has run. The tests set clip and pack after this
// call, so their counts are the last ones written.
hunt::GunV2& GunWithState(HuntSceneWorld& world, test::HuntScene& s, std::function<void(hunt::GunV2&)> setup) {
    auto& gun = world.HandGun(s.player, std::move(setup));
    gun.State(hunt::GunState{});
    return gun;
}

}  // namespace

TEST(FPSCanvas, ShowsTheAmmunitionWithInfiniteCountsAsINF) {
    struct Case {
        bool infinityClip;
        bool infinityPack;
        const char* text;
    };
    for (Case c : {Case{false, false, "7 / 40"}, Case{true, false, "INF / 40"}, Case{false, true, "7 / INF"}}) {
        HuntSceneWorld world;
        auto& s = world.Build({.withGun = false});
        GunWithState(world, s, [&](hunt::GunV2& g) {
            g.infinityClip = c.infinityClip;
            g.infinityPack = c.infinityPack;
        });
        s.player.gun()->clip = 7;
        s.player.gun()->pack = 40;
        world.Step();
        EXPECT_EQ(s.ammoText->text, c.text);
        EXPECT_EQ(s.fps->gun.Get(), s.player.gun());
    }
    HuntSceneWorld world;
    auto& s = world.Build();
    world.Step();
    hunt::GunV2* shown = s.fps->gun.Get();
    ASSERT_NE(shown, nullptr);
    s.player.handdle->CurrentGun = nullptr;
    world.Step();
    EXPECT_EQ(s.fps->gun.Get(), shown) << "the last gun shown";
}

TEST(FPSCanvas, TheCatchAndEnterButtonsFollowWhatIsWithinReach) {
    HuntSceneWorld world;
    auto& s = world.Build({.carAt = {3, 0.05f, 0}});
    world.Step();
    EXPECT_FALSE(s.catchButton->gameObject().activeSelf());
    // The enter button is checked after two more frames, not right after the first step.
    world.StepFrames(2);
    EXPECT_TRUE(s.enterButton->gameObject().activeSelf());
    world.Carcass("deer", 10, 10);
    world.Step();
    EXPECT_TRUE(s.catchButton->gameObject().activeSelf());
    // Pressing the button works on the focused list; the button itself is updated by the next
    // frame's step.
    s.fps->OnCatchPressed();
    world.Step();
    EXPECT_FALSE(s.catchButton->gameObject().activeSelf()) << "hidden once the list is empty";
}

TEST(FPSCanvas, TheHeldFireControlFiresAndReleasingOrDisablingItStops) {
    HuntSceneWorld world;
    auto& s = world.Build({.withGun = false});
    GunWithState(world, s, [](hunt::GunV2& g) {
        g.clipSize = 30;
        g.fireRate = 600;
        g.shutterType = hunt::GunV2::ShutterType::AUTO;
    });
    s.player.gun()->clip = 30;
    engine::ui::PointerEventData data;
    s.fireButton->OnPointerDown(data);
    world.StepFrames(10);
    // Only more than one shot is asked for, which shows that holding repeats the fire. The exact
    // count then serves as the baseline that must not grow after the release.
    const size_t held = world.shots.size();
    EXPECT_GT(held, 1u);
    s.fireButton->OnPointerUp(data);
    world.StepFrames(10);
    EXPECT_EQ(world.shots.size(), held);
    s.fireButton->OnPointerDown(data);
    // No pointer-up follows here, so disabling has to clear the pressed state itself; otherwise
    // the control would stay held.
    s.fireButton->SetEnabled(false);
    EXPECT_FALSE(s.fireButton->pressed());
}

// A hit of 60 leaves the body at 40 while the slider trails behind: 100, then 88, then 78.4 within
// the first frame. After two seconds it has all but arrived.
TEST(FPSCanvas, HealthApproachesTheBodysAndTheTrapButtonShowsTheCount) {
    HuntSceneWorld world;
    auto& s = world.Build();
    EXPECT_EQ(s.healthSlider->maxValue, 100);
    EXPECT_EQ(s.healthSlider->value(), 100);
    hunt::GlobalEvents::OnPlayerHit(nullptr, 60);
    world.Step(0.02);
    // Two interface events a frame, each a fifth of the way.
    EXPECT_NEAR(s.healthSlider->value(), 40 + 60 * 0.8f * 0.8f, 1e-3);
    world.RunFor(2);
    EXPECT_NEAR(s.healthSlider->value(), 40, 0.01);
    EXPECT_TRUE(s.trapButton->gameObject().activeSelf());
    // With no traps the button stays visible but cannot be pressed.
    EXPECT_FALSE(s.trapButton->interactable);
    EXPECT_EQ(s.trapsText->text, "0");
}

TEST(GameUIHolder, TheGaugeShowsTheLoadInItsColour) {
    HuntSceneWorld world;
    auto& s = world.Build({.carTonnage = 1000});
    world.Step();
    world.Carcass("boar", 250, 10);
    s.controller->InteractWithFocusedObjects();
    world.Step();
    EXPECT_EQ(s.tonnage->value(), 250);
    // 250 of 1000 is a load of 0.25, which is the red part; green is the rest, 0.75.
    EXPECT_NEAR(s.tonnageFill->color.r, 0.25f, 1e-4);
    EXPECT_NEAR(s.tonnageFill->color.g, 0.75f, 1e-4);
}

// The second pulse starts while the gauge is enlarged. If it took that size as its resting scale,
// the gauge would stay too large at the end, which the last check rules out.
TEST(GameUIHolder, APulseStartedAgainReturnsToTheRestingScale) {
    HuntSceneWorld world;
    auto& s = world.Build();
    world.RunFor(0.5);
    s.ui->HighlightTonnageGUI();
    world.RunFor(0.7);
    const float enlarged = s.tonnage->transform().localScale().x;
    EXPECT_GT(enlarged, 1.1f);
    EXPECT_LE(enlarged, 1.3f);
    s.ui->HighlightTonnageGUI();   // while the first still runs
    // The restarted pulse is still running after 4 seconds and over after 6, so the restart gives
    // it its full time again.
    world.RunFor(4);
    EXPECT_TRUE(s.ui->Pulsing());
    world.RunFor(2);
    EXPECT_FALSE(s.ui->Pulsing());
    EXPECT_EQ(s.tonnage->transform().localScale(), (engine::Vector3{1, 1, 1}));
}

TEST(FPSGUISettings, SensitivityMapsOntoTheKitsAimFactorAndIsSaved) {
    struct Case {
        float saved;
        float factor;
    };
    // The factor is 0.3 + 1.7 * s for a saved position s from 0 to 1: 0.5 gives 0.3 + 0.85 = 1.15.
    // A saved NaN is treated like 0.5, so it does not reach the aim.
    for (Case c : {Case{0, 0.3f}, Case{1, 2.0f}, Case{0.5f, 1.15f}, Case{NAN, 1.15f}}) {
        HuntSceneWorld world;
        engine::Prefs::Current().SetFloat(FPSGUISettings::SENSITIVITY_KEY, c.saved);
        auto& go = test::HuntWorld::Inactive("Settings");
        auto& settings = go.AddComponent<FPSGUISettings>();
        settings.senstivitySlider = &engine::GameObject::Create("Slider", &go.transform()).AddComponent<engine::ui::Slider>();
        go.SetActive(true);
        EXPECT_NEAR(engine::kits::FirstPersonController::aimSensitivity, c.factor, 1e-5) << c.saved;
        EXPECT_EQ(settings.senstivitySlider->minValue, 1);
        settings.senstivitySlider->normalizedValue(1);
        EXPECT_NEAR(engine::kits::FirstPersonController::aimSensitivity, 2.0f, 1e-5);
        // What is saved is the normalized position, not the slider's own value, whose range starts
        // at 1.
        EXPECT_EQ(engine::Prefs::Current().GetFloat(FPSGUISettings::SENSITIVITY_KEY), 1);
        go.SetActive(false);
        settings.senstivitySlider->normalizedValue(0);
        EXPECT_NEAR(engine::kits::FirstPersonController::aimSensitivity, 2.0f, 1e-5) << "listener gone while disabled";
    }
}

// Each of the two settings components offers itself once, so an accepted case counts 2. A saved
// choice, a tutorial or showOnStart being off each suppress the offer.
TEST(FPSGUISettings, TheFirstRunOffersTheSettingsUnlessATutorialPlays) {
    struct Case {
        bool saved, showOnStart, tutorial, offered;
    };
    for (Case c : {Case{false, true, false, true}, Case{false, true, true, false}, Case{true, true, false, false},
                   Case{false, false, false, false}}) {
        HuntSceneWorld world;
        hunt::SceneTransaction::Instance().Put("tutorial_transaction", c.tutorial);
        // The saved value is 0 on purpose: it is the presence of the key that counts as a choice
        // already made.
        if (c.saved) engine::Prefs::Current().SetInt(FPSGUISettings::LAYOUT_KEY, 0);
        int offered = 0;
        auto& go = test::HuntWorld::Inactive("Settings");
        auto& fps = go.AddComponent<FPSGUISettings>();
        fps.showOnStart = c.showOnStart;
        fps.onSettingsShown.AddListener([&] { ++offered; });
        auto& car = go.AddComponent<CarGUISettings>();
        car.showOnStart = c.showOnStart;
        if (c.saved) engine::Prefs::Current().SetInt(CarGUISettings::STEERING_KEY, 0);
        car.onSettingsShown.AddListener([&] { ++offered; });
        go.SetActive(true);
        EXPECT_EQ(offered, c.offered ? 2 : 0) << c.saved << c.showOnStart << c.tutorial;
        // The transaction is a shared instance, so the tutorial flag is removed before the next
        // case.
        hunt::SceneTransaction::Instance().Clear();
    }
}

TEST(FPSGUISettings, ALayoutMovesTheControlsAndAnUnknownOneLeavesThem) {
    HuntSceneWorld world;
    auto& s = world.Build();
    auto& groupObject = engine::GameObject::Create("Layouts", &s.fps->transform());
    auto& group = groupObject.AddComponent<engine::ui::ToggleGroup>();
    for (int i = 0; i < 2; ++i) {
        auto& toggle = engine::GameObject::Create("Layout", &groupObject.transform()).AddComponent<engine::ui::Toggle>();
        toggle.group(&group);
    }
    // The canvas object is already active, so the component collects its toggles as soon as it is
    // added; the group and both toggles have to exist by then.
    auto& settings = s.fps->gameObject().AddComponent<FPSGUISettings>();   // takes the toggles
    FPSGUISettings::GUIHolder layout;
    auto& grab = engine::GameObject::Create("Grab").AddComponent<engine::ui::RectTransform>();
    grab.anchorMin = {0.8f, 0.1f};
    grab.anchorMax = {0.9f, 0.2f};
    grab.pivot = {0, 1};
    grab.sizeDelta = {150, 90};
    grab.anchoredPosition({-20, 30});
    layout.grab = &grab;
    settings.settings = {FPSGUISettings::GUIHolder{}, layout};
    ASSERT_EQ(settings.toggles.size(), 2u);

    // Switching the toggle on applies the layout with the same index, copies the grab rectangle
    // onto the catch button and saves index 1.
    settings.toggles[1]->isOn(true);
    auto* rect = s.catchButton->GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(rect->anchorMin, grab.anchorMin);
    EXPECT_EQ(rect->pivot, grab.pivot);
    EXPECT_EQ(rect->sizeDelta, grab.sizeDelta);
    EXPECT_EQ(rect->anchoredPosition(), grab.anchoredPosition());
    EXPECT_EQ(engine::Prefs::Current().GetInt(FPSGUISettings::LAYOUT_KEY), 1);
    // Two layouts exist, so index 5 is out of range: neither the saved index nor the chosen toggle
    // may change.
    settings.ApplySettings(5);
    EXPECT_EQ(engine::Prefs::Current().GetInt(FPSGUISettings::LAYOUT_KEY), 1);
    EXPECT_TRUE(settings.toggles[1]->isOn());
}

TEST(CarGUISettings, TheSavedModeSetsTheKitsSteeringSwitches) {
    using engine::kits::VehicleControls;
    struct Case {
        int mode;
        bool tilt, wheel;
    };
    for (Case c : {Case{0, true, false}, Case{1, false, false}, Case{2, false, true}, Case{7, false, true}}) {
        HuntSceneWorld world;
        VehicleControls::tiltSteering = false;
        VehicleControls::steeringWheel = true;   // what an unknown mode must leave
        engine::Prefs::Current().SetInt(CarGUISettings::STEERING_KEY, c.mode);
        auto& go = test::HuntWorld::Inactive("CarSettings");
        go.AddComponent<CarGUISettings>();
        go.SetActive(true);
        EXPECT_EQ(VehicleControls::tiltSteering, c.tilt) << c.mode;
        EXPECT_EQ(VehicleControls::steeringWheel, c.wheel) << c.mode;
        EXPECT_EQ(engine::Prefs::Current().GetInt(CarGUISettings::STEERING_KEY), c.mode);
    }
    // A choice made on the panel is saved, an unknown one too.
    for (int mode : {2, 0, 9}) {
        HuntSceneWorld world;
        auto& go = test::HuntWorld::Inactive("CarSettings");
        auto& settings = go.AddComponent<CarGUISettings>();
        go.SetActive(true);
        settings.ApplySettings(mode);
        EXPECT_EQ(engine::Prefs::Current().GetInt(CarGUISettings::STEERING_KEY, -1), mode);
    }
    VehicleControls::Reset();
}
