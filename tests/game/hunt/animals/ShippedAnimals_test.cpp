/*
 * Tests the shipped data instead of animals built in code: originals are loaded through Resources,
 * copied with Instantiate, and the copies put to work in an AnimalWorld. One test lets a copy of
 * each listed kind live for 20 s, the other fires the shipped bullet at the shipped deer.
 */
#include <gtest/gtest.h>

#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "game/hunt/animals/Bird.h"
#include "game/hunt/animals/HerdAnimal.h"
#include "game/hunt/bullets/AnimalHit.h"
#include "game/hunt/bullets/Bullet.h"
#include "tests/support/AnimalWorld.h"

namespace {

using test::AnimalWorld;

TEST(ShippedAnimals, EveryKindLoadsLivesAndCarriesItsHitZones) {
    struct Case {
        const char* path;
        hunt::AnimalType type;
        bool herd;
        bool bird;
    };
    const Case cases[] = {
        {"Animals/Deer", hunt::AnimalType::Deer, false, false}, {"Animals/Boar", hunt::AnimalType::Boar, false, false},
        {"Animals/Bear", hunt::AnimalType::Bear, false, false}, {"Animals/Wolf", hunt::AnimalType::Wolf, true, false},
        {"Animals/Duck", hunt::AnimalType::DUCK, false, true},  {"Animals/Yeti", hunt::AnimalType::Gorilla, false, false},
    };
    AnimalWorld world;
    // The copies stay in the one world after the loop, so the 20 s below run all of them side by
    // side.
    for (const auto& c : cases) {
        auto* original = engine::Resources::Load<hunt::Animal>(c.path);
        ASSERT_NE(original, nullptr) << c.path;
        auto* copy = engine::Instantiate(*original);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->animalType, c.type) << c.path;
        // Checked both ways: a deer that turned out to be a herd animal fails just as a wolf that
        // is none.
        EXPECT_EQ(dynamic_cast<hunt::HerdAnimal*>(copy) != nullptr, c.herd) << c.path;
        EXPECT_EQ(dynamic_cast<hunt::Bird*>(copy) != nullptr, c.bird) << c.path;
        EXPECT_TRUE(copy->HasStage());
        EXPECT_TRUE(copy->GetStageOfType(hunt::AnimalStage::IDLE)) << c.path;
        EXPECT_NE(test::ZoneOf(*copy, hunt::HitType::BODY), nullptr) << c.path;
        EXPECT_NE(test::ZoneOf(*copy, hunt::HitType::HEAD), nullptr) << c.path;
        EXPECT_EQ(copy->currentHealth, copy->maxHealth);
    }
    world.RunFor(20);
    EXPECT_FALSE(world.log.ContainsPart("Animal")) << "no complaints from the shipped data";
}

TEST(ShippedAnimals, TheShippedBulletKillsTheShippedDeerWithAHeadShot) {
    AnimalWorld world;
    auto* deer = engine::Instantiate(*engine::Resources::Load<hunt::Animal>("Animals/Deer"));
    deer->transform().position({0, 0, 20});
    deer->useOverlap = false;
    auto* head = test::ZoneOf(*deer, hunt::HitType::HEAD);
    auto& gun = world.Gun(40);
    // From the front, where the head meets the ray before the body.
    const engine::Vector3 from = head->transform().position() + engine::Vector3{0, 0, 15};
    // It starts 15 units beyond the head on z and flies back towards it, a distance that the
    // single step below has to cover.
    auto* bullet = engine::Instantiate(*engine::Resources::Load<hunt::Bullet>("Bullets/Bullet"), from,
                                       engine::Quat::LookRotation(engine::Vec::Back));
    bullet->SetOwner(&gun);
    world.Step();
    // The whole trace is compared, so a second hit, say on the body behind the head, fails too.
    EXPECT_EQ(world.trace, (std::vector<std::string>{"hit Deer(Clone) dead=1 stage=DEAD"}));
}

}  // namespace
