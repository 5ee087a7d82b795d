/*
 * Runs a player through simulated frames and checks what it shares with the rest of the hunt: the
 * list of objects within reach, the car nearby, the kick of the view on a blow and the pose in
 * death. The tests build a PlayerWorld first, then the player, then the things around it. Reach
 * and car follow from trigger callbacks, so most checks come after a step. Blows travel as an
 * event: the body's ApplyDamage or a direct OnPlayerHit raises it, and the listeners decide about
 * the view and the health.
 */
#include "game/hunt/player/PlayerController.h"

#include <gtest/gtest.h>

#include "game/hunt/animals/Animal.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/player/PlayerAttackEntity.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/PlayerWorld.h"

namespace {

using hunt::Animal;
using hunt::AnimalStage;
using hunt::GlobalEvents;
using test::PlayerWorld;

class Pickable : public hunt::InteractiveObject {
    ENGINE_TYPE(Pickable, hunt::InteractiveObject)
public:
    bool interactable = true;
    bool CanInteract() override { return interactable; }
    void Interact() override {}
};

// The returned reference is good only until the test destroys the component or its object.
Pickable& MakePickable(engine::Vector3 at, bool interactable = true) {
    auto& go = test::Spawn("Pickable", at, test::InteractiveLayer);
    test::AddBox(go, {0.5f, 0.5f, 0.5f});
    auto& p = go.AddComponent<Pickable>();
    p.interactable = interactable;
    return p;
}

// Hands out the live list, not a copy, so each call after a step sees the current entries.
std::vector<engine::Ref<hunt::InteractiveObject>>& Focused() { return GlobalEvents::Instance()->focusedObjects; }

TEST(PlayerController, TheReachSphereAddsInteractableObjectsOnceAndDropsThemOnLeaving) {
    PlayerWorld world;
    world.MakePlayer();
    auto& near = MakePickable({0, 0, 3});
    auto& notNow = MakePickable({3, 0, 0}, false);
    // At 8 units this one lies outside the sphere, while 3 lies inside; the move to 4 at the end
    // of the test brings it in.
    auto& far = MakePickable({0, 0, 8});
    world.StepFrames(5);
    // Five frames bring repeated stay callbacks for the same collider, so a size of 1 also shows
    // that an entry is not doubled.
    ASSERT_EQ(Focused().size(), 1u);
    EXPECT_EQ(Focused()[0].Get(), &near);

    notNow.interactable = true;   // the next stay callback takes it
    world.Step();
    EXPECT_EQ(Focused().size(), 2u);
    notNow.interactable = false;   // stays in the list until it leaves
    world.Step();
    EXPECT_EQ(Focused().size(), 2u);

    near.transform().position({0, 0, 20});
    world.StepFrames(2);
    ASSERT_EQ(Focused().size(), 1u);
    // What leaves is decided by the exit alone: notNow refuses interaction at this point and still
    // keeps its entry.
    EXPECT_EQ(Focused()[0].Get(), &notNow);
    far.transform().position({0, 0, 4});
    world.StepFrames(2);
    EXPECT_EQ(Focused().size(), 2u);
}

TEST(PlayerController, ACarcassGoneWithinReachNeverBlocksTheNextPickUp) {
    PlayerWorld world;
    world.MakePlayer({0, 0, 0}, [](test::PlayerRig& p) {
        // Each layer is one bit of the mask, so both are joined here: the test needs animals and
        // plain pickables in the same list.
        p.controller->interactiveLayers = (1 << test::AnimalLayer) | (1 << test::InteractiveLayer);
    });
    auto& deer = world.MakeAnimal({0, 0, 3}, std::function<void(Animal&)>([](Animal& a) {
        a.stages = test::AllStages(100);
    }));
    world.StepFrames(3);
    EXPECT_TRUE(Focused().empty()) << "a living animal is not to be picked up";
    // The test does not move the deer, so it has to enter the list by a later stay callback, once
    // it is dead, and not by a new entry into the sphere.
    deer.ApplyDamage(1000, {0, 0, 0});
    world.StepFrames(3);
    ASSERT_EQ(Focused().size(), 1u);
    EXPECT_EQ(Focused()[0].Get(), &deer);

    // Eaten where it lay: the animal goes, its colliders with it.
    engine::Destroy(&deer.gameObject());
    world.StepFrames(2);
    EXPECT_TRUE(Focused().empty());

    // A part that outlives its interactive component is dropped too.
    auto& other = MakePickable({1, 0, 1});
    world.StepFrames(2);
    ASSERT_EQ(Focused().size(), 1u);
    // Only the component goes. The object and its box stay in reach and no collider leaves, so the
    // list must notice the dead reference by itself.
    engine::Destroy(&other);
    world.StepFrames(2);
    EXPECT_TRUE(Focused().empty());
    auto& next = MakePickable({-1, 0, 1});
    world.StepFrames(2);
    // A leftover dead entry would make this 2, or sit in front of the new one.
    ASSERT_EQ(Focused().size(), 1u);
    EXPECT_EQ(Focused()[0].Get(), &next);
}

TEST(PlayerController, AnyCarColliderLeavingClearsTheCarUntilTheNextStay) {
    PlayerWorld world;
    auto player = world.MakePlayer();
    auto& car = test::Spawn("Car", {0, 0, 3}, test::CarLayer);
    // The seat is on the root while the boxes are on its children, so the car has to be found
    // upwards from the collider.
    auto& seat = car.AddComponent<engine::kits::VehicleEnterExit>();
    auto& front = test::Spawn("Front", {0, 0, 3}, test::CarLayer, &car);
    test::AddBox(front);
    auto& back = test::Spawn("Back", {0, 0, 4}, test::CarLayer, &car);
    test::AddBox(back);
    world.StepFrames(2);
    EXPECT_TRUE(player.controller->IsPlayerCarNear());
    EXPECT_EQ(player.controller->carNear(), &seat);
    // No step follows before the checks: the exit callback arrives within SetActive.
    back.SetActive(false);
    // Cleared by the back's exit, though the front is still inside.
    EXPECT_FALSE(player.controller->IsPlayerCarNear());
    EXPECT_EQ(player.controller->carNear(), nullptr);
    world.Step();
    EXPECT_TRUE(player.controller->IsPlayerCarNear());

    // A second car staying in reach takes over, and the first one's next stay takes it back.
    auto& other = test::Spawn("Other", {0, 0, -3}, test::CarLayer);
    auto& otherSeat = other.AddComponent<engine::kits::VehicleEnterExit>();
    auto& otherBody = test::Spawn("Body", {0, 0, -3}, test::CarLayer, &other);
    auto& otherBox = test::AddBox(otherBody);
    // Called by hand, so the test and not the physics sets the order in which the two cars report.
    engine::ComponentEvents::TriggerStay(*player.controller, otherBox);
    EXPECT_EQ(player.controller->carNear(), &otherSeat);
    engine::ComponentEvents::TriggerStay(*player.controller, *front.GetComponent<engine::Collider>());
    EXPECT_EQ(player.controller->carNear(), &seat);
}

TEST(PlayerController, ABlowKicksTheViewUpBy5AndSidewaysByUpTo2) {
    // The random unit from 0 to 1 is spread over -2 to 2: 0.75 gives -2 + 4 * 0.75 = 1.
    for (auto [unit, sideways] : {std::pair{1.f, 2.f}, std::pair{0.f, -2.f}, std::pair{0.75f, 1.f}}) {
        PlayerWorld world;
        auto player = world.MakePlayer();
        world.Step();
        const engine::Vector2 before = player.kit->PendingKick();
        world.random.Push(unit);
        GlobalEvents::OnPlayerHit(nullptr, 10);
        EXPECT_FLOAT_EQ(player.kit->PendingKick().y - before.y, 5) << unit;
        EXPECT_FLOAT_EQ(player.kit->PendingKick().x - before.x, sideways) << unit;
    }
}

TEST(PlayerController, ABitingAnimalShakesTheViewAndADeadPlayerTakesNoMoreBlows) {
    PlayerWorld world;
    auto player = world.MakePlayer({0, 0, 15});
    // The hunt controller's part: health falls by the blow, death at 0.
    int deaths = 0;
    std::vector<float> kicksSeen;
    // Subscribed after the player was made, so the body's own listener has already run and its
    // kick can be read here.
    auto controllerStandIn = GlobalEvents::onPlayerHit.Subscribe([&](Animal*, int damage) {
        kicksSeen.push_back(player.kit->PendingKick().y);
        player.controller->health -= damage;
        if (player.controller->health <= 0) {
            ++deaths;
            player.controller->OnPlayerDead();
        }
    });
    auto& bear = world.MakeAnimal({0, 0, 0}, std::function<void(Animal&)>(test::MakeBitingBear));
    world.RunFor(8);
    ASSERT_FALSE(world.playerHits.empty());
    EXPECT_EQ(world.playerHits[0].first, &bear);
    EXPECT_EQ(world.playerHits[0].second, 30);
    EXPECT_FLOAT_EQ(kicksSeen[0], 5) << "the body's kick comes first, before the hunt's listener";

    world.RunFor(10);
    // Health goes 100, 70, 40, 10, -20 at 30 a bite. The count stays at 4 through the remaining
    // time because the body then reports itself dead.
    EXPECT_EQ(world.playerHits.size(), 4u) << "100 health: the fourth bite kills, nothing after";
    EXPECT_EQ(deaths, 1);
    EXPECT_LE(player.controller->health, 0);
    EXPECT_TRUE(player.entity->IsDead());
    EXPECT_FALSE(player.kit->enabled());
    EXPECT_FALSE(player.gunCamera->activeSelf());

    // The view lies down, half a unit lower, looking straight up; a second call changes nothing.
    const engine::Vector3 target = player.controller->deadPosition();
    EXPECT_NEAR(target.y, 1.6f - 0.5f, 1e-4);
    world.RunFor(2);
    auto& view = player.kit->mainView->transform();
    EXPECT_NEAR(engine::Vec::Distance(view.position(), target), 0, 1e-3);
    EXPECT_NEAR(view.forward().y, 1, 1e-3);
    // Working the target out again from the lowered view would take off another half unit, 0.6
    // instead of 1.1.
    player.controller->OnPlayerDead();
    EXPECT_EQ(player.controller->deadPosition(), target);

    player.controller->Ressurect();
    EXPECT_TRUE(player.kit->enabled());
    EXPECT_TRUE(player.gunCamera->activeSelf());
}

TEST(PlayerAttackEntity, ATrapOrAnUnknownAttackerHitsWithNoAnimal) {
    PlayerWorld world;
    auto player = world.MakePlayer();
    auto& stone = test::Spawn("Stone", {0, 0, 1});
    // The stone is a real object but carries no Animal, so listeners must cope with a null
    // attacker even when something did hit.
    player.entity->ApplyDamage(100, &stone);
    player.entity->ApplyDamage(5, nullptr);
    ASSERT_EQ(world.playerHits.size(), 2u);
    EXPECT_EQ(world.playerHits[0], (std::pair<Animal*, int>{nullptr, 100}));
    EXPECT_EQ(world.playerHits[1].second, 5);
    EXPECT_FALSE(player.entity->IsDead()) << "the body changes no health itself";
    // An inactive body counts as dead too, whatever its health.
    player.root->SetActive(false);
    EXPECT_TRUE(player.entity->IsDead());
}

}  // namespace
