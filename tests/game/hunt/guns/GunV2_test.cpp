/*
 * Covers the gun's own rules: when each shutter type fires, how rounds move between clip and pack,
 * how zoom and reload exclude each other, when a case or a flash appears, and how settings that
 * cannot work are met. Most tests give the player a gun through HandGun, whose callback fills in
 * the fields, then press and release with HoldFire and count world.shots; the others use the
 * catalogue's rifle. Shots, reloads and the bolt need time to pass, so a check made straight after
 * a call sees just its immediate effect.
 */
#include "game/hunt/guns/GunV2.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/data/Prefs.h"
#include "engine/present/AudioClip.h"
#include "engine/present/ParticleSystem.h"
#include "game/hunt/prefs/GenerateTag.h"
#include "game/hunt/guns/IdleCamera.h"
#include "game/hunt/helpers/ParticleSystemController.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "tests/support/PlayerWorld.h"

namespace {

using hunt::GunV2;
using test::PlayerWorld;

// Compares the clip itself, so other sounds from the same source do not count. The number is a
// running total for the gun, which is why the callers expect 1 and then 2.
int DryClicks(GunV2& gun, engine::AudioClip* dry) {
    int n = 0;
    for (auto& shot : gun.ShotSource()->oneShots()) n += shot.clip.Get() == dry ? 1 : 0;
    return n;
}

TEST(GunV2, AnAutomaticGunFiresEveryPeriodWhileHeldAndAtOnceOnANewPress) {
    PlayerWorld world;
    auto player = world.MakePlayer();
    auto& gun = world.HandGun(player, [](GunV2& g) {
        g.shutterType = GunV2::ShutterType::AUTO;
        g.fireRate = 30;   // one shot each 2 s
        g.clip = 30;
    });
    world.HoldFire(player, true);   // the first turn after enabling waits one frame
    world.HoldFire(player, true);
    EXPECT_EQ(world.shots.size(), 1u);
    // The second shot is pinned between two moments: 1.9 s is short of the 2 s period and 2.05 s
    // is past it. It comes during a plain RunFor, so a hold lasts until it is released.
    world.RunFor(1.9);
    player.handdle->Fire(true);
    EXPECT_EQ(world.shots.size(), 1u);
    world.RunFor(0.15);
    EXPECT_EQ(world.shots.size(), 2u);
    world.HoldFire(player, false);
    world.HoldFire(player, true);
    EXPECT_EQ(world.shots.size(), 3u) << "released and pressed again: at once";
    // Three shots from 30; the one fired early by the new press costs a round like the others.
    EXPECT_EQ(gun.clip, 27);
}

TEST(GunV2, TheDryClickPlaysOncePerPress) {
    PlayerWorld world;
    auto player = world.MakePlayer();
    engine::AudioClip dry;
    for (auto shutter : {GunV2::ShutterType::ROLLING, GunV2::ShutterType::AUTO, GunV2::ShutterType::SEMI_AUTO}) {
        auto& gun = world.HandGun(player, [&](GunV2& g) {
            g.shutterType = shutter;
            // With this on, a press on the empty clip could turn into a reload instead of a click.
            g.autoReload = false;
            g.soundFireDry = &dry;
            g.clip = 0;
            g.fireAnimTime = 100;   // no press is taken as a shot: every poll reaches the click
        });
        // Held for 60 frames the gun clicks once; it is the release that arms the next click, not
        // the passing of time.
        world.HoldFire(player, true, 60);
        EXPECT_EQ(DryClicks(gun, &dry), 1) << static_cast<int>(shutter);
        world.HoldFire(player, false);
        world.HoldFire(player, true, 3);
        EXPECT_EQ(DryClicks(gun, &dry), 2) << static_cast<int>(shutter);
        EXPECT_TRUE(world.shots.empty());
        world.HoldFire(player, false);
        // The gun is removed before the next round, so that each shutter type is tried with a new
        // gun and a click count starting at zero.
        engine::Destroy(&gun.gameObject());
        world.Step();
    }
}

TEST(GunV2, AnEmptyClipReloadsFromThePackAndAnEmptyPackDoesNothing) {
    PlayerWorld world;
    auto player = world.MakePlayer();
    auto& gun = world.HandGun(player, [](GunV2& g) {
        g.clip = 0;
        g.pack = 7;
        g.clipSize = 5;
        g.reloadingTime = 1;
    });
    world.HoldFire(player, true, 2);
    EXPECT_TRUE(gun.IsReloading()) << "the shot attempt starts a reload";
    EXPECT_TRUE(world.shots.empty());
    world.HoldFire(player, false);
    world.RunFor(1.05);
    // The clip takes what it lacks or what the pack holds, whichever is less: 5 of 7, leaving 2.
    // Further down a clip of 8 is 3 over its size, so 3 rounds go the other way and the pack
    // becomes 2 + 3 = 5.
    EXPECT_EQ(gun.clip, 5);
    EXPECT_EQ(gun.pack, 2);
    gun.clip = 8;   // above its size: the extra rounds go back to the pack, none is lost
    gun.Reload();
    world.RunFor(1.05);
    EXPECT_EQ(gun.clip, 5);
    EXPECT_EQ(gun.pack, 5);
    gun.pack = 0;
    gun.Reload();
    // Refused at once: with the pack empty the reload is not even started, so there is no time to
    // wait out.
    EXPECT_FALSE(gun.IsReloading());
    gun.infinityPack = true;
    gun.clip = 1;
    gun.Reload();
    world.RunFor(1.05);
    EXPECT_EQ(gun.clip, 5) << "an endless pack fills the clip";
    // The 4 rounds added did not come out of the pack, which stays at 0 and does not go below it.
    EXPECT_EQ(gun.pack, 0);
}

TEST(GunV2, EndlessClipAndPackSaveNothing) {
    PlayerWorld world;
    auto player = world.MakePlayer();   // the catalogue's rifle, with its record
    auto* gun = player.gun();
    ASSERT_NE(gun, nullptr);
    // An automatic gun fires at once on a new press, so the second shot below need not wait out
    // the rifle's bolt time.
    gun->shutterType = GunV2::ShutterType::AUTO;
    gun->infinityPack = true;
    world.HoldFire(player, true, 3);
    world.HoldFire(player, false);
    ASSERT_EQ(world.shots.size(), 1u);
    EXPECT_EQ(gun->clip, 4);
    // The -1 is the default for a missing key. The shot took a round from the clip, yet with an
    // endless pack no total is written.
    EXPECT_EQ(engine::Prefs::Current().GetInt(hunt::GenerateTag::Key("rifle_ammo"), -1), -1);
    gun->infinityClip = true;
    world.HoldFire(player, true, 3);
    EXPECT_EQ(world.shots.size(), 2u);
    EXPECT_EQ(gun->clip, 4);
}

TEST(GunV2, AReloadWithoutZoomInScopeUnzoomsAndRefusesZoomUntilDone) {
    PlayerWorld world;
    auto player = world.MakePlayer();
    auto& gun = world.HandGun(player, [](GunV2& g) {
        g.zoomEnabled = true;
        g.zoomFactors = {1, 2, 4};
        g.reloadingInScope = false;
        g.pack = 10;
        g.clip = 1;
    });
    gun.ChangeZoomFactor();
    gun.ChangeZoomFactor();
    // This is a place in the list and not a factor: 2 stands for the third entry, a factor of 4.
    EXPECT_EQ(gun.currentZoom, 2);
    gun.Reload();
    // Read with no frame in between, so the zoom is dropped as the reload starts and not when it
    // ends.
    EXPECT_EQ(gun.currentZoom, 0);
    EXPECT_FALSE(gun.Zooming);
    // Both ways into the zoom are tried, since each has to be refused while the reload runs.
    gun.ChangeZoomFactor();
    gun.ChangeZoomState();
    EXPECT_FALSE(gun.Zooming);
    world.RunFor(1.05);
    gun.ChangeZoomFactor();
    EXPECT_TRUE(gun.Zooming);
}

// With 2 in the clip the first shot leaves 1, and its case is thrown once the 0.5 s of the bolt
// are over. The second shot leaves 0, so even a full second later the count is still 1.
TEST(GunV2, ARollingGunThrowsACaseAfterItsBoltTimeButNotAfterItsLastCartridge) {
    PlayerWorld world;
    auto player = world.MakePlayer();
    auto& sleeve = world.EffectTemplate("Case");
    // Matches the name given to copies, so the template itself is not counted.
    auto count = [] {
        int n = 0;
        for (auto& root : engine::Runtime::Current().ActiveScene().roots()) n += root->name == "Case(Clone)";
        return n;
    };
    auto& gun = world.HandGun(player, [&](GunV2& g) {
        g.sleeveTemplate = &sleeve;
        g.rollingShutterTime = 0.5f;
        g.clip = 2;
    });
    world.HoldFire(player, true, 2);
    world.HoldFire(player, false);
    EXPECT_EQ(count(), 0);
    world.RunFor(0.55);
    EXPECT_EQ(count(), 1);
    world.HoldFire(player, true, 2);
    world.HoldFire(player, false);
    EXPECT_EQ(gun.clip, 0);
    world.RunFor(1);
    EXPECT_EQ(count(), 1);
}

// Each case spoils one setting and expects the same: a line in the log, a finite field of view and
// a gun that still shoots.
TEST(GunV2, UnusableFiguresAreLoggedAndNeitherCrashNorDivideByZero) {
    struct Case {
        const char* what;
        std::function<void(GunV2&)> setup;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"no zoom factors", [](GunV2& g) { g.zoomFactors.clear(); }, GunV2::NO_ZOOM_FACTORS},
        {"zero zoom factor", [](GunV2& g) { g.zoomFactors = {1, 0}; }, GunV2::BAD_ZOOM_FACTOR},
        {"negative zoom factor", [](GunV2& g) { g.zoomFactors = {1, -2}; }, GunV2::BAD_ZOOM_FACTOR},
        {"no bullets per shot", [](GunV2& g) { g.bulletsPerShot = 0; }, GunV2::NO_BULLETS_PER_SHOT},
        {"zero fire rate", [](GunV2& g) { g.fireRate = 0; }, GunV2::BAD_FIRE_RATE},
        {"negative fire rate", [](GunV2& g) { g.fireRate = -5; }, GunV2::BAD_FIRE_RATE},
        {"infinite fire rate", [](GunV2& g) { g.fireRate = std::numeric_limits<float>::infinity(); }, GunV2::BAD_FIRE_RATE},
        {"no audio template", [](GunV2& g) { g.templateAudio = nullptr; }, GunV2::NO_AUDIO_TEMPLATE},
    };
    // The world is new for each case, so a line found in its log was caused by that case.
    for (const auto& c : cases) {
        PlayerWorld world;
        auto player = world.MakePlayer({0, 0, 0}, {}, false);
        auto& gun = world.HandGun(player, [&](GunV2& g) {
            g.shutterType = GunV2::ShutterType::AUTO;
            g.zoomEnabled = true;
            g.clip = 10;
            // Runs after the common settings, so they cannot overwrite the bad figure.
            c.setup(g);
        });
        gun.ChangeZoomFactor();
        // The cases fire at different rates, so no exact count is asked for; one shot shows that
        // the gun still works.
        world.HoldFire(player, true, 100);
        world.HoldFire(player, false);
        // The field is the normal one divided by the zoom factor, so a factor of 0 used as it
        // stands would make it infinite.
        EXPECT_TRUE(std::isfinite(player.camera->fieldOfView)) << c.what;
        EXPECT_GE(world.shots.size(), 1u) << c.what;
        EXPECT_TRUE(world.log.ContainsPart(c.line)) << c.what;
    }
}

TEST(GunV2, WithoutAViewCameraOrAnimatorItShootsFromItself) {
    PlayerWorld world;
    auto player = world.MakePlayer({0, 0, 0}, [](test::PlayerRig& p) {
        engine::Destroy(p.camera->GetComponent<hunt::IdleCamera>());
    }, false);
    // Gives the removal of the view component a frame to go through before the gun is made; the
    // camera object itself stays.
    world.Step();
    auto& gun = world.HandGun(player, [](GunV2& g) {
        engine::Destroy(g.GetComponentInChildren<engine::Animator>());
        g.clip = 3;
    });
    world.Step();
    world.HoldFire(player, true, 3);
    // The missing camera is reported in the log but does not stop the shot, which costs a round as
    // usual: 3 becomes 2.
    EXPECT_EQ(world.shots.size(), 1u);
    EXPECT_TRUE(world.log.ContainsPart(GunV2::NO_VIEW_CAMERA));
    EXPECT_EQ(gun.clip, 2);
}

TEST(GunV2, EveryParticleSystemOfTheMuzzleFlashPlaysWhileTheFlashIsShown) {
    PlayerWorld world;
    auto player = world.MakePlayer();
    auto& flashTemplate = engine::GameObject::Create("Flash");
    flashTemplate.AddComponent<engine::ParticleSystem>();
    auto& sparks = engine::GameObject::Create("Sparks", &flashTemplate.transform());
    sparks.AddComponent<engine::ParticleSystem>();
    // Switched off so that a search skipping inactive children would miss it.
    sparks.SetActive(false);
    world.runtime.MoveToScene(flashTemplate, world.runtime.TemplateScene());
    auto& muzzle = engine::GameObject::Create("Muzzle");
    auto& gun = world.HandGun(player, [&](GunV2& g) {
        g.fireParticleTemplate = &flashTemplate;
        g.fireParticleContainer = &muzzle;
        g.clip = 3;
    });
    // The gun makes its copy of the flash when it starts and keeps it hidden in the container
    // until a shot.
    ASSERT_EQ(muzzle.transform().childCount(), 1);
    engine::GameObject& flash = *muzzle.children().front();
    EXPECT_FALSE(flash.activeSelf());
    auto* controller = flash.GetComponent<hunt::ParticleSystemController>();
    // The template had no controller, so this one was added by the gun.
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(flash.transform().Find("Sparks"), nullptr);
    EXPECT_NE(flash.transform().Find("Sparks")->gameObject().GetComponent<hunt::ParticleSystemController>(), nullptr)
        << "inactive ones too";
    world.HoldFire(player, true, 2);
    ASSERT_GE(world.shots.size(), 1u);
    EXPECT_TRUE(flash.activeSelf());
    EXPECT_TRUE(flash.GetComponent<engine::ParticleSystem>()->isPlaying());
    (void)gun;
}

TEST(GunHanddle, TakesTheCatalogueAndLeavesItsGunToSwitchesShotsAndZoomStepsOfItsOwn) {
    PlayerWorld world;
    auto player = world.MakePlayer();
    EXPECT_EQ(player.handdle->gunSettings.Get(), hunt::ZavuravGunsSettings::Instance());
    GunV2* gun = player.gun();
    ASSERT_NE(gun, nullptr);
    const int clip = gun->clip;
    const float zoom = gun->GetZoomFactor();
    // These calls hold a method name that is looked up when the event is invoked, so a name the
    // handler does not know would show up as "No method" in the log. The names have to stay known
    // even though calling them changes nothing here.
    engine::EventList<> bound;
    for (auto [method, arg] : {std::pair{"SwitchGun", engine::MethodArg{}}, std::pair{"SwitchGun", engine::MethodArg(1)},
                               std::pair{"Shoot", engine::MethodArg{}}, std::pair{"ZoomAdjust", engine::MethodArg(1)}})
        bound.persistent.push_back({engine::Ref<engine::Object>(player.handdle), method, arg, false});
    bound.Invoke();
    world.Step();
    EXPECT_EQ(player.gun(), gun);
    EXPECT_EQ(gun->clip, clip);
    EXPECT_EQ(gun->GetZoomFactor(), zoom);
    EXPECT_TRUE(world.shots.empty());
    EXPECT_FALSE(world.log.ContainsPart("No method"));
}

TEST(GunHanddle, NegativeSavedAmmunitionSpawnsAnEmptyGun) {
    PlayerWorld world;
    // Set before the player is made, because the total is split into clip and pack at the spawn. A
    // negative one counts as none: both parts are 0, the log says so, and the player still gets
    // the gun.
    hunt::ZavuravGunsSettings::Instance()->FindById("rifle")->SetAmmo(-40);
    auto player = world.MakePlayer();
    ASSERT_NE(player.gun(), nullptr);
    EXPECT_EQ(player.gun()->clip, 0);
    EXPECT_EQ(player.gun()->pack, 0);
    EXPECT_TRUE(world.log.ContainsPart(hunt::GunHanddle::BAD_AMMO));
}

}  // namespace
