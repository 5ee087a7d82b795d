/*
 * Checks that an AnimalLure follows the trap on its own object: active while the trap is armed,
 * inactive once it is sprung or when there is no trap. The stub Trap reports its state through
 * CanInteract, which is true when it is not armed. The deer's scan picks up the lure by layer;
 * entering WALK then takes the bait as targetPosition, while entering ESCAPE does not.
 */
#include "game/hunt/animals/AnimalLure.h"

#include <gtest/gtest.h>

#include "engine/core/Type.h"
#include "tests/support/AnimalWorld.h"
#include "tests/support/PhysicsScene.h"

namespace {

using hunt::Animal;
using hunt::AnimalStage;

// A trap as lures see it: usable (interactable) while it is not armed.
class Trap : public hunt::InteractiveObject {
    ENGINE_TYPE(Trap, hunt::InteractiveObject)
public:
    bool armed = true;
    bool CanInteract() override { return !armed; }
    void Interact() override {}
};

constexpr int LureLayer = 11;

TEST(AnimalLure, AnArmedTrapDrawsAnimalsThatCanBeLuredExceptInFlight) {
    test::AnimalWorld world;
    engine::TypeRegistry::Add<Trap>();
    auto& bait = test::Spawn("Bait", {0, 0, 30}, LureLayer);
    test::AddSphere(bait, 0.5f);
    // Off while the components go on, so that trap and lure are both there when the object is
    // switched on.
    bait.SetActive(false);
    auto& trap = bait.AddComponent<Trap>();
    auto& lure = bait.AddComponent<hunt::AnimalLure>();
    bait.SetActive(true);
    EXPECT_TRUE(lure.IsActive());

    auto& deer = world.MakeAnimal({0, 0, 0}, std::function<void(Animal&)>([](Animal& a) {
        a.stages = test::AllStages(100);
        a.canBeLured = true;
        a.lureLayerMask = 1 << LureLayer;
    }));
    // Just past the scan at 1 s, which gives the deer its lure.
    world.RunFor(1.01);
    ASSERT_EQ(deer.Lure(), &lure);
    deer.ChangeStage(AnimalStage::WALK);
    EXPECT_EQ(deer.targetPosition, (engine::Vector3{0, 0, 30}));
    deer.ChangeStage(AnimalStage::ESCAPE);
    EXPECT_NE(deer.targetPosition, (engine::Vector3{0, 0, 30})) << "fleeing, it ignores the bait";

    trap.armed = false;   // sprung
    EXPECT_FALSE(lure.IsActive());
    deer.ChangeStage(AnimalStage::WALK);
    EXPECT_NE(deer.targetPosition, (engine::Vector3{0, 0, 30}));
}

TEST(AnimalLure, ALureWithoutATrapIsNeverActive) {
    test::AnimalWorld world;
    auto& lure = engine::GameObject::Create("Bait").AddComponent<hunt::AnimalLure>();
    EXPECT_FALSE(lure.IsActive());
}

}  // namespace
