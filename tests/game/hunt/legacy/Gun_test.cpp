/*
 * Checks the older gun, which moves through a cycle of idle, cooldown, bolt and reload as frames
 * pass. Each test builds an OldGunScene in a PlayerWorld, calls the gun's methods directly and
 * steps time to see the cycle move on. The scene fills in the gun while it is inactive and then
 * turns it on, so settings the gun reads at its start must be given through the setup callback.
 * Its record of the clip at each onShoot tells both how many shots were fired and whether a round
 * had been taken by then.
 */
#include "game/hunt/legacy/Gun.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/data/Resources.h"
#include "engine/present/Animation.h"
#include "engine/present/AudioSource.h"
#include "game/hunt/events/GlobalEvents.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/PlayerWorld.h"

namespace {

using hunt::Gun;
using test::PlayerWorld;

// The caller owns the clip; the gun's animation is handed a plain pointer to it.
std::unique_ptr<engine::AnimationClip> Clip(std::string name, float length, engine::WrapMode mode) {
    auto c = std::make_unique<engine::AnimationClip>();
    c->name = std::move(name);
    c->length = length;
    c->wrapMode = mode;
    return c;
}

// The name must match in full, so "Shell" and "Shell(Clone)" are counted apart.
int Roots(const std::string& name) {
    int n = 0;
    for (auto& root : engine::Runtime::Current().ActiveScene().roots()) n += root->name == name;
    return n;
}

// Bullets marked for destruction but still among the roots are included.
std::vector<hunt::Bullet*> Bullets() {
    std::vector<hunt::Bullet*> out;
    for (auto& root : engine::Runtime::Current().ActiveScene().roots())
        if (auto* b = root->GetComponent<hunt::Bullet>()) out.push_back(b);
    return out;
}

// The older gun in the player's view with its four clips, a case to throw and the shipped bullet.
struct OldGunScene {
    // The setup callback runs after the default wiring and before the gun is switched on, so it
    // can replace what was set here.
    explicit OldGunScene(PlayerWorld& world, Gun::GunType type, std::function<void(Gun&)> setup = {}) {
        player = world.MakePlayer({0, 0, 0}, {}, false);
        auto& shell = engine::GameObject::Create("Shell");
        test::AddBody(shell, 0.01f);
        // Keeps the original out of the active scene, where the thrown copies are counted.
        world.runtime.MoveToScene(shell, world.runtime.TemplateScene());

        auto& go = engine::GameObject::Create("OldGun", &player.camera->transform());
        // Inactive while it is put together, so that the gun does not start before its camera,
        // bullet and case are in place.
        go.SetActive(false);
        go.transform().localPosition({0.2f, -0.2f, 0.5f});
        auto& animation = go.AddComponent<engine::Animation>();
        animation.playAutomatically = false;
        // The clips are declared further down, but member initializers run before this body, so
        // the pointers are already valid.
        for (auto* c : {idle.get(), shoot.get(), reload.get(), bolt.get()}) animation.clips.emplace_back(c);
        go.AddComponent<engine::AudioSource>().playOnAwake = false;
        gun = &go.AddComponent<Gun>();
        gun->gunType = type;
        gun->NormalCamera = player.camera;
        gun->bullet = engine::Resources::Load<engine::GameObject>("Bullets/Bullet");
        gun->Shell = &shell;
        gun->ShellSpawn = &engine::GameObject::Create("ShellSpawn", &go.transform());
        if (setup) setup(*gun);
        go.SetActive(true);
        // The event is shared by all guns, hence the comparison. The handler holds this scene's
        // address, so the scene must stay where it was built.
        shots = hunt::GlobalEvents::onShoot.Subscribe([this](hunt::GunBehaviour& g, engine::Vector3) {
            if (&g == gun) shotClips.push_back(gun->Clip);
        });
        world.RunFor(0.3);   // past the first fire-rate wait of the run
    }
    int Cases() const { return Roots("Shell(Clone)"); }

    std::unique_ptr<engine::AnimationClip> idle = Clip("Idle", 1, engine::WrapMode::Loop);
    std::unique_ptr<engine::AnimationClip> shoot = Clip("Shoot", 0.3f, engine::WrapMode::Once);
    std::unique_ptr<engine::AnimationClip> reload = Clip("Reload", 1, engine::WrapMode::Once);
    std::unique_ptr<engine::AnimationClip> bolt = Clip("Bolt", 1, engine::WrapMode::Once);
    test::PlayerRig player;
    Gun* gun = nullptr;
    engine::Subscription shots;
    std::vector<int> shotClips;   // the clip as onShoot sees it
};

TEST(Gun, ARollingShutterCoolsDownThenBoltsWithTheCaseAtItsTimeAndTakesFromTheClipThere) {
    PlayerWorld world;
    OldGunScene scene(world, Gun::GunType::ROLLING_SHUTTER);
    Gun& gun = *scene.gun;
    EXPECT_EQ(gun.transform().localPosition().y < -0.2f, true);   // it started lowered and is rising

    const double shotAt = engine::Time::time();
    gun.Shoot();
    ASSERT_EQ(scene.shotClips, std::vector<int>{30});   // raised after the shot: nothing taken yet
    EXPECT_EQ(Bullets().size(), 1u);
    // The shot used the chambered round, and the next one comes with the bolt; until then the gun
    // cannot fire, whatever the clip holds.
    EXPECT_EQ(gun.AmmoIn, 0);
    EXPECT_EQ(gun.CycleState(), Gun::CYCLE_COOLDOWN);
    EXPECT_TRUE(gun.GetComponent<engine::Animation>()->IsPlaying("Shoot"));
    gun.Shoot();   // nothing chambered and not idle
    EXPECT_EQ(scene.shotClips.size(), 1u);

    // Frame by frame: when the bolt begins, when the case flies and when the gun is ready again.
    double boltAt = -1, caseAt = -1, readyAt = -1;
    // Ends when the gun is ready or after 3 s, so a cycle that gets stuck fails the checks below
    // instead of looping for ever. A time of -1 means not seen yet.
    while (engine::Time::time() - shotAt < 3 && readyAt < 0) {
        world.Step();
        const double now = engine::Time::time();
        if (boltAt < 0 && gun.CycleState() == Gun::CYCLE_BOLT) {
            boltAt = now;
            // The bolt takes its round from the clip as it begins, 30 to 29, and AmmoIn is 1 by
            // the time it is done.
            EXPECT_EQ(gun.Clip, 29);
        }
        if (caseAt < 0 && scene.Cases() == 1) caseAt = now;
        // The gun is also idle for a frame between cooldown and bolt; without the test of boltAt
        // that frame would be taken for the end of the cycle.
        if (boltAt > 0 && gun.CycleState() == Gun::CYCLE_IDLE) readyAt = now;
    }
    EXPECT_NEAR(boltAt - shotAt, 0.8 + 0.02, 0.03);   // idle for a frame after the cooldown
    // Moments are seen at frame ends only, so the tolerance of 0.03 s is one and a half frames of
    // 0.02 s.
    EXPECT_NEAR(caseAt - boltAt, 0.35, 0.03);
    EXPECT_NEAR(readyAt - boltAt, 0.9, 0.03);
    EXPECT_EQ(gun.AmmoIn, 1);
    EXPECT_EQ(gun.Clip, 29);
    EXPECT_EQ(scene.Cases(), 1);   // one case a bolt

    world.RunFor(0.1);
    gun.Shoot();
    EXPECT_EQ(scene.shotClips, (std::vector<int>{30, 29}));
    // The second shot's bolt throws a case about 0.82 + 0.35 = 1.17 s after that shot, and it
    // lasts until about 6.17 s. After 5.5 s it is still there while the first has gone, which
    // leaves one.
    world.RunFor(5.5);
    EXPECT_EQ(scene.Cases(), 1) << "each case is gone 5 s after it was thrown";
}

TEST(Gun, ASemiAutomaticFiresItsChamberedRoundLastAndThenRequestsAReload) {
    PlayerWorld world;
    OldGunScene scene(world, Gun::GunType::SEMI_AUTO, [](Gun& g) { g.Clip = 1; });
    Gun& gun = *scene.gun;
    gun.Shoot();
    // The next round is chambered straight from the clip as the shot is fired, so the clip is
    // empty while AmmoIn is 1 and one more shot is possible.
    EXPECT_EQ(gun.Clip, 0);
    EXPECT_EQ(gun.AmmoIn, 1);
    EXPECT_EQ(gun.CycleState(), Gun::CYCLE_IDLE);
    EXPECT_EQ(scene.Cases(), 1);   // thrown with the shot
    gun.Shoot();   // within the fire rate: nothing
    EXPECT_EQ(scene.shotClips.size(), 1u);
    world.RunFor(0.25);
    gun.Shoot();
    EXPECT_EQ(scene.shotClips.size(), 2u);
    EXPECT_EQ(gun.Clip, 0);
    // With clip and chamber both empty the shot leaves just a request; the reload itself begins on
    // the next frame.
    EXPECT_EQ(gun.CycleState(), Gun::CYCLE_RELOAD_REQUESTED);
    world.Step();
    EXPECT_EQ(gun.CycleState(), Gun::CYCLE_RELOADING);
    world.RunFor(1);
    EXPECT_EQ(gun.CycleState(), Gun::CYCLE_IDLE);
    EXPECT_EQ(gun.Clip, 30);   // infinite ammunition: the pack is not touched
    EXPECT_EQ(gun.AmmoPack, 90);
}

TEST(Gun, AReloadMovesWhatFitsFromThePackAndWaitsWhileThePackIsEmpty) {
    struct Case {
        int clip, pack;
        bool infinity;
        int clipAfter, packAfter;
        int cycleAfter;
    };
    // The clip holds 30. With 5 in it 25 fit, so a pack of 20 is used up and one of 90 keeps 65;
    // with 40 in it 10 are over and 90 becomes 100. An empty pack leaves the request waiting, and
    // endless ammunition makes no difference to that.
    const Case cases[] = {
        {5, 20, false, 25, 0, Gun::CYCLE_IDLE},
        {5, 90, false, 30, 65, Gun::CYCLE_IDLE},
        {40, 90, false, 30, 100, Gun::CYCLE_IDLE},   // above its size: the extra rounds go back to the pack
        {5, 0, false, 5, 0, Gun::CYCLE_RELOAD_REQUESTED},
        {5, 0, true, 5, 0, Gun::CYCLE_RELOAD_REQUESTED},
    };
    for (const auto& c : cases) {
        PlayerWorld world;
        OldGunScene scene(world, Gun::GunType::SEMI_AUTO, [&](Gun& g) {
            g.Clip = c.clip;
            g.AmmoPack = c.pack;
            g.InfinityAmmo = c.infinity;
        });
        scene.gun->Reload();
        // Long enough for a reload to finish, so a cycle still at the request afterwards is truly
        // waiting and not just late.
        world.RunFor(2);
        EXPECT_EQ(scene.gun->Clip, c.clipAfter) << c.clip << "/" << c.pack;
        EXPECT_EQ(scene.gun->AmmoPack, c.packAfter) << c.clip << "/" << c.pack;
        EXPECT_EQ(scene.gun->CycleState(), c.cycleAfter) << c.clip << "/" << c.pack;
    }
}

TEST(Gun, ShotsLeaveFromTheScreenCentreAlongTheViewWithSpreadOnlyWhenThereIsSome) {
    struct Case {
        int spread;
        std::vector<float> draws;   // after the kick's own draw
        engine::Vector3 deviation;
    };
    // The spread is a whole number drawn from -5 up to but not including 5: a draw of 0 gives -5,
    // 1 gives 4 and 0.5 gives 0.
    const Case cases[] = {
        {0, {}, {0, 0, 0}},
        {-3, {}, {0, 0, 0}},   // a negative spread is none, not a fixed pull to one side
        {5, {0.f, 1.f, 0.5f}, {-5, 4, 0}},
    };
    for (const auto& c : cases) {
        PlayerWorld world;
        OldGunScene scene(world, Gun::GunType::SEMI_AUTO, [&](Gun& g) {
            g.Spread = c.spread;
            // The queued draws cover the first bullet, so the direction of the second is not
            // checked.
            g.BulletNum = 2;
        });
        // The kick takes its draw before the bullets do; without this one it would use up the
        // first spread value and shift the rest.
        world.random.Push(0.5f);   // the sideways kick
        for (float d : c.draws) world.random.Push(d);
        scene.gun->Shoot();
        const auto bullets = Bullets();
        ASSERT_EQ(bullets.size(), 2u);
        const engine::Vector3 view = scene.player.camera->transform().forward();
        // Each unit of deviation counts 0.001 against a view direction of length 1, so {-5, 4, 0}
        // moves the aim by -0.005 and 0.004, far more than the tolerance of 0.0001.
        const engine::Vector3 wanted = engine::Vec::Normalized(view + c.deviation * 0.001f);
        EXPECT_NEAR(engine::Vec::Distance(bullets[0]->transform().forward(), wanted), 0, 1e-4f) << c.spread;
        EXPECT_EQ(bullets[0]->owner(), scene.gun);
        EXPECT_NEAR(engine::Vec::Distance(bullets[0]->transform().position(), scene.player.camera->transform().position()),
                    0, 0.5f);
    }
}

TEST(Gun, ZoomStepsStayInTheirListAndAnEmptyListIsSafe) {
    PlayerWorld world;
    OldGunScene scene(world, Gun::GunType::SEMI_AUTO, [](Gun& g) { g.ZoomFOVLists = {30, 15}; });
    Gun& gun = *scene.gun;
    auto* camera = scene.player.camera;
    const float normal = camera->fieldOfView;
    engine::GameObject* gunView = scene.player.kit->gunViewCamera.Get();
    engine::GameObject* scopeView = scene.player.kit->scopeView.Get();
    ASSERT_TRUE(gunView && scopeView);
    // Both views start switched off, so one found on afterwards was turned on by the zoom.
    gunView->SetActive(false);
    scopeView->SetActive(false);
    gun.Zoom();
    EXPECT_TRUE(gun.Zooming);
    EXPECT_TRUE(gunView->activeSelf()) << "zooming turns the kit's gun view on";
    EXPECT_FALSE(scopeView->activeSelf());
    gun.ZoomDelta(1);
    gun.ZoomDelta(1);
    // The second step up has nowhere to go in a list of two and stays at the last entry; stepping
    // down stops at 0 in the same way.
    EXPECT_EQ(gun.IndexZoom, 1);
    // The list holds fields of view, so the value returned is the field the camera moves to, 15,
    // and not a magnification.
    EXPECT_EQ(gun.GetZoomFactor(), 15);
    world.RunFor(1);
    EXPECT_NEAR(camera->fieldOfView, 15, 0.01f);
    EXPECT_TRUE(scene.player.kit->AimNoise());
    gun.ZoomDelta(-1);
    gun.ZoomDelta(-1);
    EXPECT_EQ(gun.IndexZoom, 0);
    gun.Zoom(false);
    EXPECT_TRUE(scopeView->activeSelf()) << "leaving the zoom turns the gun view off, the scope view on";
    world.RunFor(1);
    EXPECT_NEAR(camera->fieldOfView, normal, 0.01f);

    // Hiding the gun while zoomed: each frame the gun view follows the zoom, off while zoomed.
    gun.HideGunWhileZooming = true;
    gun.Zoom();
    // Switched off by hand after the zoom call, so it is the next frame's update, and not Zoom,
    // that has to turn it back on.
    scopeView->SetActive(false);
    world.Step();
    EXPECT_TRUE(scopeView->activeSelf());
    // Called without an argument, Zoom switches to the other state, here back out of the zoom.
    gun.Zoom();
    gunView->SetActive(false);
    world.Step();
    EXPECT_TRUE(gunView->activeSelf());
    gun.HideGunWhileZooming = false;
    world.RunFor(1);   // the view back to its own field

    gun.ZoomFOVLists.clear();
    gun.IndexZoom = 3;   // out of any list
    // With no entries the index is not used at all and the result is 1; the next step then brings
    // the index back to 0.
    EXPECT_EQ(gun.GetZoomFactor(), 1);
    gun.ZoomDelta(1);
    EXPECT_EQ(gun.IndexZoom, 0);
    gun.Zoom();
    world.RunFor(0.5);
    EXPECT_NEAR(camera->fieldOfView, normal, 0.01f);   // no step to move to

    gun.SetActive(false);
    EXPECT_FALSE(gun.gameObject().activeSelf());
    EXPECT_FALSE(gun.Zooming);
    // A gun that is switched off ignores the call. The list covers the whole test, in which no
    // other shot was tried.
    gun.Shoot();
    EXPECT_TRUE(scene.shotClips.empty());
}

TEST(Gun, RisesFromItsLoweredStartAndLeansIntoASidewaysWalk) {
    PlayerWorld world;
    OldGunScene scene(world, Gun::GunType::SEMI_AUTO);
    Gun& gun = *scene.gun;
    world.RunFor(3);   // standing: the smallest sway, settled just above the rest pose
    EXPECT_NEAR(engine::Vec::Distance(gun.transform().localPosition(), {0.2f, -0.2f + 0.015f, 0.5f}), 0, 1e-3f);
    EXPECT_NEAR(engine::Quat::Angle(gun.transform().localRotation(), engine::Quat::Identity), 0, 0.1f);

    scene.player.kit->SetMoveInput({1, 0, 0});
    world.RunFor(3);
    // Walking to the right rolls the gun towards 7 degrees about its forward axis; half a degree
    // is allowed for the sway on top.
    EXPECT_NEAR(engine::Quat::Angle(gun.transform().localRotation(), engine::Quat::Euler(0, 0, 7)), 0, 0.5f);
    // Walking at 4 a second bobs the target by 0.1 x 0.3 either way; the gun follows it with a lag.
    float low = 1e9f, high = -1e9f;
    // Follows the gun for 100 frames, 2 s, and keeps the extremes, so the result does not depend
    // on where in its swing the gun was at the start.
    for (int i = 0; i < 100; ++i) {
        world.Step();
        low = std::min(low, gun.transform().localPosition().y);
        high = std::max(high, gun.transform().localPosition().y);
    }
    EXPECT_GT(high - low, 0.015f);
    // The target swings 0.03 up and 0.03 down, 0.06 in all. A gun that lags behind it must stay
    // below that, while the lower bound shows that it does bob.
    EXPECT_LT(high - low, 0.06f);
}

}  // namespace
