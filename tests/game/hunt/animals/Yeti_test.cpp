#include "game/hunt/animals/Yeti.h"

#include <gtest/gtest.h>

#include "engine/data/Prefs.h"
#include "engine/data/SceneManager.h"
#include "engine/present/Animator.h"
#include "game/hunt/animals/AnimalZone.h"
#include "game/hunt/animals/AnimatorParameterController.h"
#include "game/hunt/animals/SpawnPoints.h"
#include "game/hunt/events/GlobalEvents.h"
#include "tests/support/GameServicesFront.h"
#include "tests/support/AnimalWorld.h"
#include "tests/support/ShippedBuild.h"

namespace {

using hunt::Animal;
using test::AnimalWorld;

struct YetiScene {
    // The root stays off while it is assembled, so the yeti has its animal and its points before
    // it first runs. The animal is made outside the root, so activating the root does not by
    // itself show it.
    explicit YetiScene(AnimalWorld& world) {
        auto& root = engine::GameObject::Create("YetiController");
        root.SetActive(false);
        auto& points = engine::GameObject::Create("Points", &root.transform());
        auto& list = points.AddComponent<hunt::SpawnPoints>();
        for (float x : {100.f, 200.f}) {
            auto& p = engine::GameObject::Create("P", &points.transform());
            p.transform().position({x, 0, 0});
            list.spawnPoints.emplace_back(&p.transform());
        }
        animal = &world.MakeAnimal({0, 0, 0});
        yeti = &root.AddComponent<hunt::Yeti>();
        yeti->yetiAnimal = animal;
        object = &root;
    }
    engine::GameObject* object;
    hunt::Yeti* yeti;
    Animal* animal;
    // As a member it is constructed before the constructor body runs, so it exists before any
    // object of the scene is made.
    test::GameServicesFront services;
};

// The chance includes its upper bound: a draw of 0.0001 shows the creature and 0.00011 does not.
// spawnAlways overrides a failed draw, but a recorded find overrides both, even with a draw of 0.
TEST(Yeti, ShowsUpByChanceOrAlwaysAndNeverOnceFound) {
    struct Case {
        float r;
        bool always;
        bool found;
        bool shows;
    };
    const Case cases[] = {
        {0.0001f, false, false, true}, {0.00011f, false, false, false}, {0.9f, true, false, true}, {0.f, true, true, false}};
    for (const auto& c : cases) {
        AnimalWorld world;
        YetiScene scene(world);
        scene.yeti->spawnAlways = c.always;
        if (c.found) engine::Prefs::Current().SetInt("yeti_finded", 1);
        world.random.Push(c.r);
        // The chance is drawn first and the point second, so the order of the pushes matters. A
        // draw of 1 must still land on the last of the two points and not one past it.
        world.random.Push(1.f);   // the second point
        scene.object->SetActive(true);
        EXPECT_EQ(scene.animal->gameObject().activeSelf(), c.shows) << c.r;
        // The creature is moved to its point even when the chance leaves it hidden, so the
        // position is checked in both outcomes.
        if (!c.found) {
            EXPECT_EQ(scene.animal->transform().position(), (engine::Vector3{200, 0, 0}));
        }
    }
}

// Picking up another animal changes nothing. Two pickups of the creature ask for the achievement
// once. The events are raised directly, so it does not matter whether chance has shown the animal.
TEST(Yeti, PickingItUpRecordsTheFindAndAsksForTheAchievementOnce) {
    AnimalWorld world;
    YetiScene scene(world);
    auto& deer = world.MakeAnimal({0, 0, 0});
    scene.object->SetActive(true);
    hunt::GlobalEvents::OnAnimalPickedUp(deer);
    EXPECT_FALSE(scene.yeti->Killed());
    EXPECT_TRUE(scene.services.Unlocked().empty());
    hunt::GlobalEvents::OnAnimalPickedUp(*scene.animal);
    hunt::GlobalEvents::OnAnimalPickedUp(*scene.animal);
    EXPECT_EQ(engine::Prefs::Current().GetInt("yeti_finded"), 1);
    EXPECT_EQ(scene.services.Unlocked(), (std::vector<std::string>{scene.yeti->achievementId}));

    scene.services.Remove();   // no game services: the find is still kept
    // The stored find is set back to 0, so the next pickup has to record it again, this time
    // without services.
    engine::Prefs::Current().SetInt("yeti_finded", 0);
    hunt::GlobalEvents::OnAnimalPickedUp(*scene.animal);
    EXPECT_TRUE(scene.yeti->Killed());
}

TEST(Yeti, WithoutSpawnPointsItStaysWhereItIs) {
    AnimalWorld world;
    YetiScene scene(world);
    scene.animal->transform().position({7, 0, 7});
    // Only the list is emptied and the child objects remain, so the list must be what the yeti
    // chooses from. The position (7, 0, 7) matches neither the origin nor a point, so any move
    // would show.
    scene.object->transform().Find("Points")->gameObject().GetComponent<hunt::SpawnPoints>()->spawnPoints.clear();
    scene.yeti->spawnAlways = true;
    scene.object->SetActive(true);
    EXPECT_EQ(scene.animal->transform().position(), (engine::Vector3{7, 0, 7}));
    EXPECT_TRUE(world.log.Contains(std::string(hunt::Yeti::NO_SPAWN_POINTS) + "YetiController"));
}

TEST(AnimatorParameterController, SetsTheNamedBooleanOfItsOwnStateMachine) {
    AnimalWorld world;
    auto& go = engine::GameObject::Create("Gate");
    auto& controller = go.AddComponent<hunt::AnimatorParameterController>();
    controller.SetBooleanTrue("open");
    EXPECT_TRUE(world.log.ContainsPart("no animator"));
    // The animator arrives after a call that failed for lack of one, so the controller must not
    // hold on to that first result.
    auto& animator = go.AddComponent<engine::Animator>();
    controller.SetBooleanTrue("open");
    EXPECT_TRUE(animator.GetBool("open"));
    controller.SetBooleanFalse("open");
    EXPECT_FALSE(animator.GetBool("open"));
}

}  // namespace

namespace {

// The shipped hunt's rare creature: its controller's own animal, shown by its chance at one of its
// points, roaming its zone; hidden for good once found.
TEST(Yeti, TheShippedHuntsRareCreatureShowsAtOneOfItsPointsUntilFound) {
    for (bool found : {false, true}) {
        AnimalWorld world;
        world.random.SetFallback(0.f);   // every draw its lowest: within the chance, the first point
        // The find must be stored before the scene loads, because the controller reads it as it
        // starts up.
        engine::Prefs::Current().SetInt("yeti_finded", found ? 1 : 0);
        ASSERT_TRUE(engine::SceneManager::LoadBuildList());
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(test::kHuntScene));
        world.Step();
        auto* yeti = engine::FindObjectOfType<hunt::Yeti>();
        ASSERT_NE(yeti, nullptr);
        auto* animal = yeti->yetiAnimal.Get();
        ASSERT_NE(animal, nullptr) << "the controller has its creature";
        EXPECT_EQ(animal->animalType, hunt::AnimalType::Gorilla);
        EXPECT_EQ(animal->gameObject().activeSelf(), !found);
        EXPECT_FALSE(world.log.ContainsPart("has no animal")) << found;
        // Once found, the creature is hidden, so where it stands and roams is checked only in the
        // first pass.
        if (found) continue;
        auto* points = yeti->GetComponentInChildren<hunt::SpawnPoints>(false);
        ASSERT_TRUE(points && !points->spawnPoints.empty());
        const engine::Vector3 at = animal->transform().position();
        // Only x and z are compared; the height may differ from the point's.
        EXPECT_NEAR(at.x, points->spawnPoints[0]->position().x, 1e-3);
        EXPECT_NEAR(at.z, points->spawnPoints[0]->position().z, 1e-3);
        auto* zone = yeti->GetComponent<hunt::AnimalZone>();
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(animal->Zone(), zone) << "it roams its controller's zone";
    }
}

}  // namespace
