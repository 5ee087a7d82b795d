/*
 * Drives a player's gun through a simulated world stepped frame by frame: which gun is spawned and
 * how it is loaded, how a press becomes a bullet, a kick and a saved count, and how zoom, the
 * range finder, the car and held breath show in the gun or the view. Except for the range texts, a
 * test builds a PlayerWorld, makes a player in it, works the controls and lets time pass before it
 * reads the result. The chosen gun, its saved ammunition and its skins have to be set before
 * MakePlayer, since the gun takes them while the player is being made.
 */
#include "game/hunt/guns/GunHanddle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/data/Prefs.h"
#include "engine/present/Material.h"
#include "engine/present/ParticleSystem.h"
#include "engine/present/Texture.h"
#include "game/hunt/bullets/Bullet.h"
#include "game/hunt/guns/Scope.h"
#include "game/hunt/guns/SkinnableRenderer.h"
#include "game/hunt/prefs/GenerateTag.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/PlayerWorld.h"

namespace {

using hunt::GunHanddle;
using hunt::GunV2;
using test::PlayerWorld;

// Looks at scene roots only, so a bullet under a parent would not be counted. One already marked
// for destruction but still listed is left out.
std::vector<hunt::Bullet*> LiveBullets() {
    std::vector<hunt::Bullet*> out;
    for (auto& root : engine::Runtime::Current().ActiveScene().roots())
        if (auto* b = root->GetComponent<hunt::Bullet>(); b && !root->IsBeingDestroyed()) out.push_back(b);
    return out;
}

TEST(GunHanddle, TheRoadOfAShotFromTheTriggerToTheSavedAmmunition) {
    PlayerWorld world;
    auto player = world.MakePlayer();
    GunV2* gun = player.gun();
    ASSERT_NE(gun, nullptr);
    // No gun was ever chosen: the first of the catalogue, saved as the choice.
    EXPECT_EQ(hunt::PlayerInfo::CurrentGun(), "rifle");
    EXPECT_EQ(gun->shutterType, GunV2::ShutterType::ROLLING);
    EXPECT_EQ(gun->clip, 5);    // 20 saved by default: a full clip of 5 and 15 in the pack
    EXPECT_EQ(gun->pack, 15);
    EXPECT_EQ(gun->damage, 100);
    EXPECT_FLOAT_EQ(gun->fireAnimTime, 2);   // 30 shots a minute
    EXPECT_FLOAT_EQ(gun->spread, 0.004f);
    EXPECT_EQ(gun->FPSmotor(), player.kit);

    // Spread draws x, y, z, then the sideways kick.
    world.random.Push(1);
    world.random.Push(0);
    world.random.Push(0.5f);
    world.random.Push(1);
    world.RunFor(2.1);   // a fresh rifle takes its bolt time before the first press
    // Ends with the frame that fires, so the bullet's direction and the pending kick are read
    // before further frames can change them.
    for (int frame = 0; frame < 3 && world.shots.empty(); ++frame) world.HoldFire(player, true);
    ASSERT_EQ(world.shots.size(), 1u);
    EXPECT_EQ(world.shots[0].clipAtEvent, 5) << "onShoot comes before the clip is taken from";
    EXPECT_EQ(gun->clip, 4);
    // Clip and pack are saved as one total: 4 + 15 = 19. The default of -1 would show that nothing
    // had been written.
    EXPECT_EQ(engine::Prefs::Current().GetInt(hunt::GenerateTag::Key("rifle_ammo"), -1), 19);

    auto bullets = LiveBullets();
    ASSERT_EQ(bullets.size(), 1u);
    // The queued draws 1, 0 and 0.5 are the top, bottom and middle of the spread range, so x moves
    // by 0.004 x 0.1 = 0.0004, y by as much the other way and z not at all.
    const engine::Vector3 expected = engine::Vec::Normalized(engine::Vector3{0.0004f, -0.0004f, 1});
    // Each axis off by its draw times the spread times 0.1.
    EXPECT_NEAR(bullets[0]->transform().forward().x, expected.x, 1e-6f);
    EXPECT_NEAR(bullets[0]->transform().forward().y, expected.y, 1e-6f);
    EXPECT_NEAR(bullets[0]->transform().forward().z, expected.z, 1e-6f);
    EXPECT_EQ(bullets[0]->owner(), gun);
    EXPECT_FLOAT_EQ(player.kit->PendingKick().y, 6);
    EXPECT_FLOAT_EQ(player.kit->PendingKick().x, 2);
    ASSERT_NE(gun->MuzzleFlash(), nullptr);
    EXPECT_TRUE(gun->MuzzleFlash()->activeSelf()) << "the flash is restarted for the shot";
    EXPECT_TRUE(gun->MuzzleFlash()->GetComponent<engine::ParticleSystem>()->isPlaying());

    // Held on: one shot per press; released and pressed before 2 s: nothing.
    world.HoldFire(player, true, 30);
    world.HoldFire(player, false);
    world.HoldFire(player, true, 5);
    EXPECT_EQ(world.shots.size(), 1u);
    world.HoldFire(player, false);
    // The wait counts from the last shot, so by now the 2 s are over and a new press is taken.
    world.RunFor(2);
    world.HoldFire(player, true, 2);
    EXPECT_EQ(world.shots.size(), 2u);
    world.HoldFire(player, false);

    // Reload: the pack fills the clip after the reload time; nothing new is saved.
    player.handdle->Reload();
    EXPECT_TRUE(gun->IsReloading());
    world.RunFor(2.6);
    EXPECT_FALSE(gun->IsReloading());
    EXPECT_EQ(gun->clip, 5);
    // Two shots left 3 in the clip, so 2 rounds move over: 15 - 2 = 13. The sum stays 18, the
    // figure saved at the second shot.
    EXPECT_EQ(gun->pack, 13);
    EXPECT_EQ(gun->State()->Ammo(), 18);

    // Zoom: 2, 4, then back to none; the scope overlay is up while zoomed.
    player.handdle->AutoZoom();
    EXPECT_TRUE(gun->Zooming);
    EXPECT_TRUE(player.scope->gameObject().activeSelf());
    world.RunFor(1);
    // The target is the normal field of 60 divided by the factor: 60 / 2 = 30, and at the next
    // step 60 / 4 = 15. The second of waiting lets the view settle there.
    EXPECT_NEAR(player.camera->fieldOfView, 30, 0.01);
    player.handdle->AutoZoom();
    EXPECT_FLOAT_EQ(player.handdle->CurrentZoomFactor(), 4);
    world.RunFor(1);
    EXPECT_NEAR(player.camera->fieldOfView, 15, 0.01);

    // The range finder: the player aims back past the kicks at a wall 1234.5 units ahead.
    player.kit->AddAimInput({-player.kit->Yaw(), player.kit->Pitch()});
    world.Step();
    // The box is 10 deep, so its centre goes 5 beyond the distance wanted and its near face stands
    // at 1234.5.
    auto& wall = test::Spawn("Wall", {0, 1.6f, 1234.5f + 5}, 0);
    test::AddBox(wall, {50, 50, 10});
    player.handdle->distanceCounterMask = ~0;
    // The readout gets a little over a second to refresh, here and again after the wall is gone.
    world.RunFor(1.1);
    EXPECT_EQ(player.scope->distanceText->text, "1.2km");
    engine::Destroy(&wall);
    world.RunFor(1.1);
    EXPECT_EQ(player.scope->distanceText->text, "INF");

    player.handdle->AutoZoom();
    EXPECT_FALSE(gun->Zooming);
    EXPECT_FALSE(player.scope->gameObject().activeSelf());
    world.RunFor(1);
    EXPECT_NEAR(player.camera->fieldOfView, 60, 0.01);
}

// Up to and including 1000 the text is in whole metres, cut and not rounded: 999.7 gives 999m.
// Above that it is in kilometres with one decimal, and a half goes up: 1250 gives 1.3km. Beyond
// the limit in the second argument it is INF.
TEST(GunHanddle, RangeTexts) {
    struct Case {
        float distance;
        const char* text;
    };
    // NAN compares false with every number, so a plain "greater than the limit" test would not
    // catch it; it needs to end as INF too.
    for (auto c : {Case{1234.5f, "1.2km"}, Case{1250, "1.3km"}, Case{1950, "2.0km"}, Case{999.7f, "999m"}, Case{1000, "1000m"}, Case{0, "0m"},
                   Case{2000.5f, "INF"}, Case{NAN, "INF"}})
        EXPECT_EQ(GunHanddle::RangeText(c.distance, 2000), c.text) << c.distance;
}

TEST(GunHanddle, SpawnsTheChosenGunWithItsSavedAmmunitionAndSkin) {
    PlayerWorld world;
    hunt::PlayerInfo::SetCurrentGun("shotgun");
    auto* catalogue = hunt::ZavuravGunsSettings::Instance();
    ASSERT_NE(catalogue, nullptr);
    catalogue->FindById("shotgun")->SetAmmo(1);
    auto player = world.MakePlayer();
    GunV2* gun = player.gun();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->State()->id, "shotgun");
    // The saved total fills the clip first, so a single cartridge goes there and the pack gets
    // none.
    EXPECT_EQ(gun->clip, 1);
    EXPECT_EQ(gun->pack, 0);
    EXPECT_EQ(gun->damage, 20) << "160 shared by 8 pellets";
    EXPECT_FLOAT_EQ(gun->fireAnimTime, 1.5f);
    // The shotgun's first skin has no textures: the parts show none, on copies of their own.
    auto parts = gun->GetComponentsInChildren<hunt::SkinnableRenderer>(true);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->skinnedTexture(), nullptr);

    // Outlasts the 1.5 s between shots, which a freshly spawned gun also waits out before its
    // first press counts.
    world.RunFor(1.6);
    world.HoldFire(player, true, 2);
    // One cartridge throws 8 bullets but costs one round, so the clip goes from 1 to 0.
    EXPECT_EQ(LiveBullets().size(), 8u);
    EXPECT_EQ(gun->clip, 0);
    EXPECT_EQ(catalogue->FindById("shotgun")->Ammo(), 0);

    // Switched off and on, the handler keeps the gun it has, with its emptied clip.
    hunt::PlayerInfo::SetCurrentGun("rifle");
    // The saved choice now names another gun, so a handler that spawned again on being enabled
    // would show a different id or a second child in the container.
    player.handdle->SetEnabled(false);
    player.handdle->SetEnabled(true);
    world.Step();
    EXPECT_EQ(player.gun(), gun);
    EXPECT_EQ(gun->State()->id, "shotgun");
    EXPECT_EQ(player.handdle->gunContainer->transform().childCount(), 1);
}

// Walks the catalogue itself, so a newly added record is covered without a change here. A record
// with no template ends the test at once, as there would be nothing to spawn.
TEST(GunHanddle, EveryShippedGunSpawnsFromItsTemplate) {
    PlayerWorld world;
    auto* catalogue = hunt::ZavuravGunsSettings::Instance();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_TRUE(catalogue->trap.template_);
    for (const auto& record : catalogue->guns) {
        ASSERT_TRUE(record.template_) << record.id;
        hunt::PlayerInfo::SetCurrentGun(record.id);
        auto player = world.MakePlayer();
        ASSERT_NE(player.gun(), nullptr) << record.id;
        EXPECT_EQ(player.gun()->State()->id, record.id);
        EXPECT_NE(player.gun()->MuzzleFlash(), nullptr) << record.id;
        EXPECT_NE(player.gun()->GunAnimator(), nullptr) << record.id;
        engine::Destroy(player.root);
        // The step lets the destruction go through before the next player is made in the same
        // world.
        world.Step();
    }
    // The message is built only if the check fails, so front() is not called on an empty log.
    EXPECT_TRUE(world.log.Lines().empty()) << world.log.Lines().front().text;
}

TEST(GunHanddle, ASkinDressesMainPartsAndSecondaryOnesOnlyWhenItHasThem) {
    PlayerWorld world;
    auto* catalogue = hunt::ZavuravGunsSettings::Instance();
    ASSERT_NE(catalogue, nullptr);
    // Edits the catalogue's own record, not a copy, because the gun spawned below reads its skin
    // from there.
    auto& rifle = const_cast<hunt::GunState&>(*catalogue->FindById("rifle"));
    auto mainTexture = std::make_unique<engine::Texture>();
    auto secondTexture = std::make_unique<engine::Texture>();
    auto* main = mainTexture.get();
    auto* second = secondTexture.get();
    // Put back at the end; otherwise the record would go on naming textures that are destroyed
    // with this test.
    const auto saved = rifle.skins;
    for (bool secondary : {false, true}) {
        rifle.skins = {hunt::GunSkin{main}};
        rifle.skins[0].secondary = secondary;
        rifle.skins[0].secondaryTexture = second;
        auto player = world.MakePlayer();
        auto parts = player.gun()->GetComponentsInChildren<hunt::SkinnableRenderer>(true);
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(parts[0]->skinnedTexture(), main);
        // Both rounds carry the second texture and differ only in the flag, so the null in the
        // first round shows that the flag decides.
        EXPECT_EQ(parts[1]->skinnedTexture(), secondary ? second : nullptr);
        engine::Destroy(player.root);
        world.Step();
    }
    rifle.skins = saved;
}

TEST(GunHanddle, EnteringTheCarStopsAnAutomaticGunAndLeavesZoomThroughTheGun) {
    PlayerWorld world;
    auto player = world.MakePlayer();
    auto& gun = world.HandGun(player, [](GunV2& g) {
        g.shutterType = GunV2::ShutterType::AUTO;
        g.fireRate = 1200;
        g.clip = 30;
        g.pack = 0;
        g.zoomEnabled = true;
        g.zoomFactors = {1, 3};
    });
    player.handdle->AutoZoom();
    ASSERT_TRUE(player.scope->gameObject().activeSelf());
    world.HoldFire(player, true, 20);
    const size_t fired = world.shots.size();
    // 1200 shots a minute is one each 0.05 s, and 20 frames of 0.02 s last 0.4 s, enough for about
    // eight; more than 3 leaves a wide margin.
    EXPECT_GT(fired, 3u);

    // No frame passes before the checks that follow, so the fire, the zoom and the overlay all
    // have to end inside the event call itself.
    hunt::GlobalEvents::OnPlayerInCar(true);
    EXPECT_FALSE(gun.IsFiring());
    EXPECT_FALSE(gun.Zooming);
    EXPECT_FALSE(player.scope->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(player.handdle->CurrentZoomFactor(), 1);
    // The HUD keeps reporting a held control; no round is spent in the car.
    world.HoldFire(player, true, 50);
    EXPECT_EQ(world.shots.size(), fired);

    hunt::GlobalEvents::OnPlayerInCar(false);
    // A single frame is given, so no wait may be left over from the time in the car.
    world.HoldFire(player, true, 1);
    EXPECT_EQ(world.shots.size(), fired + 1) << "out of the car, a new press fires at once";
}

}  // namespace

namespace {

// With a frame of 0.02 s each step closes 5 x 0.02 = 0.1 of the gap: 1 becomes 0.9, then 0.81.
// After 2 s, about 100 frames, some 0.00003 of the gap is left, well inside the 0.001 allowed.
TEST(GunHanddle, HoldingBreathEasesTheKitsSwayTowardsTheTarget) {
    test::PlayerWorld world;
    auto player = world.MakePlayer();
    EXPECT_FLOAT_EQ(player.kit->BreathFactor(), 1);
    player.handdle->HoldBreath(0);
    world.Step();
    EXPECT_NEAR(player.kit->BreathFactor(), 0.9f, 1e-5) << "by clamp01(5 x frame time) of the difference";
    world.RunFor(2);
    EXPECT_NEAR(player.kit->BreathFactor(), 0, 1e-3);
    player.handdle->HoldBreath(1);
    world.RunFor(2);
    EXPECT_NEAR(player.kit->BreathFactor(), 1, 1e-3);
}

}  // namespace
