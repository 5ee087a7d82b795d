/*
 * Walks the shipped catalogue and checks that each car and trailer template carries the components
 * that driving, entering, attacking and towing rely on, without spawning them.
 */
#include <gtest/gtest.h>

#include "engine/kits/CarController.h"
#include "engine/kits/VehicleEnterExit.h"
#include "engine/physics/ConfigurableJoint.h"
#include "game/hunt/catalogues/CarsSettings.h"
#include "game/hunt/vehicles/CarAttackEntity.h"
#include "game/hunt/vehicles/TrailerSpawner.h"
#include "tests/support/HuntWorld.h"

TEST(ShippedCars, EveryCarAndTrailerHasADrivableTemplateAndAGarageModel) {
    test::HuntWorld world;
    auto* cars = hunt::CarsSettings::Instance();
    ASSERT_NE(cars, nullptr);
    // Without this an empty car list would pass with nothing checked.
    ASSERT_FALSE(cars->cars.empty());
    for (const auto& car : cars->cars) {
        const auto* t = car.template_.Get();
        // A missing template ends the test here, as the lines below dereference it. The id in the
        // message tells which entry is at fault.
        ASSERT_NE(t, nullptr) << car.id;
        EXPECT_NE(t->GetComponent<engine::kits::CarController>(), nullptr) << car.id;
        EXPECT_NE(t->GetComponent<engine::Rigidbody>(), nullptr) << car.id;
        EXPECT_NE(t->GetComponent<engine::kits::VehicleEnterExit>(), nullptr) << car.id;
        EXPECT_NE(t->GetComponent<hunt::CarAttackEntity>(), nullptr) << car.id;
        auto* spawner = t->GetComponentInChildren<hunt::TrailerSpawner>(true);
        ASSERT_NE(spawner, nullptr) << car.id;
        EXPECT_TRUE(spawner->spawn && spawner->anchor) << car.id;
        const auto* garage = car.garageTemplate.Get();
        ASSERT_NE(garage, nullptr) << car.id;
        // The garage model is for show, so no part of it may carry a body that physics would move.
        EXPECT_EQ(garage->GetComponentInChildren<engine::Rigidbody>(true), nullptr) << car.id;
    }
    for (const auto& trailer : cars->trailers) {
        const auto* t = trailer.template_.Get();
        ASSERT_NE(t, nullptr) << trailer.id;
        // The joint has to sit on the trailer's root object, where GetComponent looks, not on a
        // child.
        EXPECT_NE(t->GetComponent<engine::ConfigurableJoint>(), nullptr) << trailer.id;
        EXPECT_NE(t->GetComponent<engine::Rigidbody>(), nullptr) << trailer.id;
        EXPECT_NE(trailer.garageTemplate.Get(), nullptr) << trailer.id;
    }
    // Counted after both loops, so an error logged while fetching a template fails the test too.
    EXPECT_EQ(world.log.Count(engine::LogLevel::Error), 0u);
}
