/*
 * Covers a trap's life from the countdown that places it, through springing on a victim, to being
 * armed again by hand. The placer reports through a callback and two events, which the scene
 * collects as results and counters, while the number of traps owned is kept in PlayerInfo. Bodies
 * are moved by teleport, and the physics frames run afterwards let the trap notice them, so the
 * steps between moves matter.
 */
#include "game/hunt/traps/Trap.h"

#include <gtest/gtest.h>

#include "game/hunt/animals/Animal.h"
#include "game/hunt/animals/AnimalAttackEntity.h"
#include "game/hunt/animals/AnimalLure.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/hunt/traps/TrapPlacer.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/PlayerWorld.h"

namespace {

using hunt::Animal;
using hunt::Trap;
using hunt::TrapPlacer;
using test::PlayerWorld;

// The player with a placer, the HUD's slider timer, the ground and the shipped trap.
struct TrapScene {
    // The listeners and the setup callback capture this, so the scene has to stay where it was
    // built while they can be called. The placer gets its timer, ground layers and template inside
    // MakePlayer's callback.
    explicit TrapScene(PlayerWorld& world, engine::Vector3 at = {0, 1, 0}) : timer(world.Timer(10)) {
        world.Ground();
        player = world.MakePlayer(at, [this](test::PlayerRig& p) {
            placer = &p.root->AddComponent<TrapPlacer>();
            placer->placeTimer = &timer;
            placer->groundLayers = 1 << test::GroundLayer;
            placer->trapTemplate = hunt::ZavuravGunsSettings::Instance()->trap.template_;
        }, false);
        placer->onPlayerMoved.AddListener([this] { ++moved; });
        placer->onEnyTrapActivated.AddListener([this] { ++sprung; });
    }
    // The hunt controller's part: one trap off the count on success.
    void Place() {
        // The result is recorded before the count changes, so results holds failed attempts too. A
        // failure leaves the count alone because TakeOneTrap() is called here, on success.
        placer->Place([this](bool placed) {
            results.push_back(placed);
            if (placed) TrapPlacer::TakeOneTrap();
        });
    }
    hunt::SliderTimer& timer;
    test::PlayerRig player;
    TrapPlacer* placer = nullptr;
    std::vector<bool> results;
    int moved = 0;
    int sprung = 0;
};

// Looks at the scene's root objects, so a trap parented under something else would not be counted.
std::vector<Trap*> Traps() {
    std::vector<Trap*> out;
    for (auto& root : engine::Runtime::Current().ActiveScene().roots())
        if (auto* t = root->GetComponent<Trap>()) out.push_back(t);
    return out;
}

// With 400 health a deer survives a trap hit of 150 and is left with 250. The attack entity sits
// on the Body child, and selfAnimal() leads from it back to the animal.
Animal& Deer(PlayerWorld& world, engine::Vector3 at) {
    return world.MakeAnimal(at, std::function<void(Animal&)>([](Animal& a) {
        a.stages = test::AllStages(100);
        a.maxHealth = a.currentHealth = 400;
        a.escapeOnShoot = false;
        a.useOverlap = false;
        a.transform().Find("Body")->gameObject().AddComponent<hunt::AnimalAttackEntity>();
    }));
}

TEST(Trap, PlacedAfterTheCountdownItSpringsOnAnAnimalAndReportsAfterTheDamage) {
    PlayerWorld world;
    hunt::PlayerInfo::SetTrapsCount(2);
    TrapScene scene(world);
    scene.Place();
    EXPECT_TRUE(scene.timer.gameObject().activeSelf());
    // 9.9 s falls just short of the timer's 10 and the next 0.2 s crosses it, so the trap must
    // come at the end of the countdown and not at the press.
    world.RunFor(9.9);
    EXPECT_TRUE(Traps().empty());
    world.RunFor(0.2);
    ASSERT_EQ(scene.results, std::vector<bool>{true});
    EXPECT_EQ(hunt::PlayerInfo::TrapsCount(), 1);
    EXPECT_FALSE(scene.timer.gameObject().activeSelf());
    ASSERT_EQ(Traps().size(), 1u);
    Trap& trap = *Traps()[0];
    // The player stands at y = 1, so a height of 0 shows that the trap was set on the ground below
    // him.
    EXPECT_NEAR(trap.transform().position().y, 0, 1e-4);
    EXPECT_FALSE(trap.IsActivated());
    EXPECT_FALSE(trap.CanInteract());
    auto* lure = trap.GetComponent<hunt::AnimalLure>();
    ASSERT_NE(lure, nullptr);
    EXPECT_TRUE(lure->IsActive()) << "an armed trap lures";

    // Three listeners write to one list, which fixes the order between the events as well as their
    // number. The bus entry reads the health at the moment of the call: 250 means the damage was
    // already dealt, 400 would mean it was not, and -1 stands for no animal.
    std::vector<std::string> order;
    trap.onTrapActivated.AddListener([&] { order.push_back("trap"); });
    auto state = trap.onActivateStateChanged.Subscribe([&](bool on) { order.push_back(on ? "sprung" : "armed"); });
    auto bus = hunt::GlobalEvents::onTrapActivated.Subscribe([&](Trap& t, hunt::AttackEntity& e) {
        auto* a = dynamic_cast<hunt::AnimalAttackEntity*>(&e);
        order.push_back("bus " + std::to_string(a && a->selfAnimal() ? a->selfAnimal()->currentHealth : -1) +
                        (t.IsActivated() ? " sprung" : " armed"));
    });

    auto& deer = Deer(world, {4, 0, 10});
    auto& second = Deer(world, {-4, 0, 10});
    world.Step();
    deer.transform().position(trap.transform().position());
    world.StepFrames(2);
    EXPECT_EQ(deer.currentHealth, 400 - 150) << "the trap's own damage, no zone or multiplier";
    EXPECT_EQ(order, (std::vector<std::string>{"trap", "sprung", "bus 250 sprung"}));
    EXPECT_EQ(scene.sprung, 1);
    EXPECT_TRUE(trap.CanInteract());
    EXPECT_FALSE(lure->IsActive());

    // Close enough to be caught by an armed trap, so the untouched 400 comes from the sprung state
    // and not from distance.
    second.transform().position(trap.transform().position() + engine::Vector3{0.1f, 0, 0});
    world.StepFrames(2);
    EXPECT_EQ(second.currentHealth, 400) << "a sprung trap ignores what comes in";

    trap.Interact();
    EXPECT_FALSE(trap.IsActivated());
    // Both deer leave and two frames pass before one returns, so that its arrival is a fresh entry
    // into the armed trap.
    deer.transform().position({0, 0, 50});
    second.transform().position({0, 0, 60});
    world.StepFrames(2);
    second.transform().position(trap.transform().position());
    world.StepFrames(2);
    EXPECT_EQ(second.currentHealth, 250);
    // The placer still hears a trap that has been armed again: this is the second spring of the
    // same trap.
    EXPECT_EQ(scene.sprung, 2);
}

TEST(Trap, ADeadAnimalOrACreatureWithoutAnEntityLeavesItArmedAndThePlayerSpringsItOnHimself) {
    PlayerWorld world;
    TrapScene scene(world);
    // PlaceNew() sets the trap at once, without the countdown or the callback.
    auto* trap = scene.placer->PlaceNew();
    ASSERT_NE(trap, nullptr);
    // The player was standing on the spot, so he is moved 30 units off before the trap is tried,
    // and comes back later as an entry.
    scene.player.root->transform().position({0, 0, 30});
    world.StepFrames(2);

    auto& carcass = Deer(world, {0, 0, 40});
    // 1000 damage against 400 health kills the deer before it is moved onto the trap.
    carcass.ApplyDamage(1000, {0, 0, 0});
    world.Step();
    carcass.transform().position(trap->transform().position());
    // The stray has the animal layer, a collider and a body but no attack entity, so matching the
    // mask is not enough to spring the trap.
    auto& stray = test::Spawn("Stray", trap->transform().position(), test::AnimalLayer);
    test::AddSphere(stray, 0.3f);
    test::AddBody(stray, 1, true, false);
    world.StepFrames(3);
    EXPECT_FALSE(trap->IsActivated());

    // A trap set to take the player's layer too springs on him.
    trap->collisionMask |= 1 << test::PlayerLayer;
    scene.player.root->transform().position(trap->transform().position());
    world.StepFrames(2);
    EXPECT_TRUE(trap->IsActivated());
    ASSERT_EQ(world.playerHits.size(), 1u);
    // The hit names no animal as its source and carries the same 150 that a deer takes.
    EXPECT_EQ(world.playerHits[0], (std::pair<Animal*, int>{nullptr, 150}));
}

TEST(TrapPlacer, MovingAwayCancelsAndARePressStartsTheCountdownOver) {
    PlayerWorld world;
    hunt::PlayerInfo::SetTrapsCount(1);
    TrapScene scene(world);
    scene.Place();
    world.RunFor(3);
    // The distance counts from where the placement began, x = 0. At 0.8 the placement goes on. At
    // 1.5 it is cancelled, although that move itself covers just 0.7.
    scene.player.root->transform().position({0.8f, 1, 0});
    world.RunFor(1);
    EXPECT_EQ(scene.moved, 0) << "within a unit of the spot";
    scene.player.root->transform().position({1.5f, 1, 0});
    world.StepFrames(2);
    EXPECT_EQ(scene.moved, 1);
    EXPECT_EQ(scene.results, std::vector<bool>{false});
    EXPECT_FALSE(scene.timer.gameObject().activeSelf());
    EXPECT_EQ(hunt::PlayerInfo::TrapsCount(), 1);

    // Walking about with no placement pending raises nothing.
    scene.player.root->transform().position({20, 1, 0});
    world.RunFor(1);
    EXPECT_EQ(scene.moved, 1);

    scene.Place();
    // The second press comes at 6 s. After 4.5 s more, 10.5 s have passed since the first press
    // but 4.5 since the second, so no trap is due. Another 6 s takes the second countdown past 10.
    world.RunFor(6);
    scene.Place();   // the first result is dropped, never called
    world.RunFor(4.5);
    EXPECT_TRUE(Traps().empty()) << "the countdown started over";
    world.RunFor(6);
    EXPECT_EQ(scene.results, (std::vector<bool>{false, true}));
    EXPECT_EQ(Traps().size(), 1u);
    EXPECT_EQ(hunt::PlayerInfo::TrapsCount(), 0);

    // With a count of 0 the callback gets false inside the call and the timer stays hidden.
    scene.Place();
    EXPECT_EQ(scene.results, (std::vector<bool>{false, true, false})) << "no trap left";
    EXPECT_FALSE(scene.timer.gameObject().activeSelf());
    // Taking a trap from an empty stock leaves 0, not a negative count.
    TrapPlacer::TakeOneTrap();
    EXPECT_EQ(hunt::PlayerInfo::TrapsCount(), 0);
}

TEST(TrapPlacer, NoGroundBelowFailsAndASlopeTiltsTheTrap) {
    PlayerWorld world;
    hunt::PlayerInfo::SetTrapsCount(3);
    TrapScene scene(world, {5000, 10, 0});   // past the ground's edge
    scene.Place();
    world.RunFor(10.1);
    EXPECT_EQ(scene.results, std::vector<bool>{false});
    EXPECT_EQ(hunt::PlayerInfo::TrapsCount(), 3);

    // The slope lies under the player, who stands at y = 10, and the step after it lets physics
    // take the new box in before the placer looks for ground.
    auto& slope = test::Spawn("Slope", {5000, 0, 0});
    slope.transform().rotation(engine::Quat::Euler(20, 0, 0));
    test::AddBox(slope, {20, 1, 20});
    world.Step();
    auto* trap = scene.placer->PlaceNew();
    ASSERT_NE(trap, nullptr);
    // The dot product of two unit vectors is 1 when they point the same way. A trap left upright
    // on this 20 degree slope would give about 0.94.
    EXPECT_NEAR(glm::dot(trap->transform().up(), slope.transform().up()), 1, 1e-4);
}

}  // namespace
