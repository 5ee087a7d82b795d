/*
 * Builds tutorials from parent and child objects, drives them and checks which stage is current,
 * what is stored as viewed and what the stages do to the scene. Tutorial makes an inactive root,
 * Stage hangs stages under it and Go switches it on, in that order, since the latter two work on
 * the root made last. A run begins with StartTutorial, or with a frame when runOnStart is set, and
 * moves on as stages finish by a direct Complete call, a physics step or a global event.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "game/hunt/animals/Animal.h"
#include "game/hunt/bullets/Bullet.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/interface/markers/CameraTarget.h"
#include "game/interface/tutorials/TutorialBehaviour.h"
#include "game/interface/tutorials/TutorialStageAnimal.h"
#include "game/interface/tutorials/TutorialStageCarMove.h"
#include "game/interface/tutorials/TutorialStagePlayerInCar.h"
#include "game/interface/tutorials/TutorialStagePlayerMove.h"
#include "tests/support/HuntSceneWorld.h"

using namespace engine;
using hunt::TutorialBehaviour;
using hunt::TutorialStage;

namespace {

// Tracks one tutorial at a time: the next Tutorial call overwrites root, so a test that needs the
// old one gone destroys it before building again.
class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override { scene = &world.Build(); }

    // An inactive tutorial: stages are added under it, then `Go` switches it on.
    TutorialBehaviour& Tutorial(const std::string& tag, std::function<void(TutorialBehaviour&)> setup = {}) {
        root = &test::HuntWorld::Inactive("Tutorial");
        auto& t = root->AddComponent<TutorialBehaviour>();
        t.prefsTag = tag;
        if (setup) setup(t);
        return t;
    }
    // The type_identity_t wrapper keeps the callback out of template deduction. Without it, a call
    // that passes a lambda and leaves T to its default would not compile, because T cannot be
    // deduced from a lambda that is not itself a std::function.
    template <class T = TutorialStage>
    T& Stage(const std::string& name, std::type_identity_t<std::function<void(T&)>> setup = {}) {
        auto& s = GameObject::Create(name, &root->transform()).AddComponent<T>();
        if (setup) setup(s);
        // Every stage's activation and completion, as the scene would see them.
        s.events.activate.AddListener([this, name] { trace.push_back("activate " + name); });
        s.events.complete.AddListener([this, name] { trace.push_back("complete " + name); });
        return s;
    }
    void Go() { root->SetActive(true); }

    test::HuntSceneWorld world;
    test::HuntScene* scene = nullptr;
    GameObject* root = nullptr;
    std::vector<std::string> trace;
};

TEST_F(TutorialTest, NeedToStartHoldsOnlyWhenUnviewedAndItsConditionsAreMet) {
    struct Case {
        int viewed;
        bool hyerarhycal;
        bool previousExists;
        int previousViewed;
        bool depended;
        int dependedFlag;
        bool expected;
    };
    // The conditions add up. In the last row the previous tutorial is viewed but the depended flag
    // is 0, so the answer is still false. In the fourth row a previous tutorial is demanded but
    // none is set, which also blocks the start.
    const Case cases[] = {
        {0, false, false, 0, false, 0, true},  {1, false, false, 0, false, 0, false},
        {2, false, false, 0, false, 0, true},  // only 1 counts as viewed
        {0, true, false, 0, false, 0, false},  {0, true, true, 0, false, 0, false},
        {0, true, true, 1, false, 0, true},    {0, false, false, 0, true, 0, false},
        {0, false, false, 0, true, 1, true},   {0, true, true, 1, true, 0, false},
    };
    int n = 0;
    // Tutorials of earlier rows stay in the scene, so a tag per row, tut0 to tut8, keeps the
    // stored flags of one row from deciding another.
    for (const Case& c : cases) {
        const std::string tag = "tut" + std::to_string(n++);
        Prefs::Current().SetInt(tag, c.viewed);
        Prefs::Current().SetInt(tag + "_prev", c.previousViewed);
        Prefs::Current().SetInt(tag + "_dep", c.dependedFlag);
        TutorialBehaviour* previous = nullptr;
        if (c.previousExists) {
            previous = &GameObject::Create("Previous").AddComponent<TutorialBehaviour>();
            previous->prefsTag = tag + "_prev";
        }
        auto& t = Tutorial(tag, [&](TutorialBehaviour& t) {
            t.runOnStart = true;
            t.hyerarhycal = c.hyerarhycal;
            t.previous = previous;
            t.depended = c.depended;
            t.dependedTutorialId = tag + "_dep";
        });
        // The IsActive check needs this stage: a tutorial without stages completes as it starts
        // and would read inactive even in rows that expect a start.
        Stage(tag + " stage");
        Go();
        EXPECT_EQ(t.NeedToStart(), c.expected) << tag;
        world.Step();
        EXPECT_EQ(t.IsActive(), c.expected) << tag << ": started before the first frame";
    }
}

TEST_F(TutorialTest, StagesRunInOrderAndTheFlagIsStoredOnceAfterTheLast) {
    auto& t = Tutorial("tut", [](TutorialBehaviour& t) { t.logStates = true; });
    auto& a = Stage("A");
    auto& b = Stage("B");
    auto& c = Stage("C");
    int completions = 0;
    // Reads the flag from inside the event, so the last trace entry shows that the store was
    // written before this listener ran; otherwise the entry would end in flag 0.
    t.events.complete.AddListener([&] {
        ++completions;
        trace.push_back("tutorial complete, flag " + std::to_string(Prefs::Current().GetInt("tut", 0)));
    });
    Go();
    ASSERT_EQ(t.StagesCount(), 3);
    EXPECT_EQ(t.Current(), nullptr);
    t.StartTutorial();
    EXPECT_EQ(t.Current(), &a);
    b.Complete();   // not its turn: nothing happens
    a.Complete();
    a.Complete();   // a double tap
    EXPECT_EQ(t.Current(), &b);
    EXPECT_FALSE(t.IsViewed());
    b.Complete();
    c.Complete();
    c.Complete();
    // The list also fixes the handover: a stage's completion is told before the next one's
    // activation, and the tutorial's own event comes after the last stage's.
    EXPECT_EQ(trace, (std::vector<std::string>{"activate A", "complete A", "activate B", "complete B", "activate C",
                                               "complete C", "tutorial complete, flag 1"}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(world.log.Contains("Activate stage A"));
    EXPECT_TRUE(world.log.Contains("Complete stage C"));
}

TEST_F(TutorialTest, ATutorialWithoutStagesCompletesAsItStarts) {
    auto& t = Tutorial("empty");
    Go();
    t.StartTutorial();
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(TutorialBehaviour::IsTutorialViewed("empty"));
}

// The threshold is the stage's default and the comparison is strict: at 4.0 the stage stays open,
// at 3.99 it completes.
TEST_F(TutorialTest, AMoveStageCompletesBelowItsThresholdOnPhysicsStepsOnly) {
    for (float distance : {4.0f, 3.99f}) {
        auto& t = Tutorial("move");
        auto& point = GameObject::Create("Point", &scene->player.root->transform());
        point.transform().localPosition({0, 0, distance});   // moves with the player: the distance stays put
        auto& stage = Stage<hunt::TutorialStagePlayerMove>("Walk", [&](auto& s) { s.target = &point; });
        Go();
        t.StartTutorial();
        // At 3.99 the stage is already close enough, so its staying active here shows that
        // rendered frames alone do not check the distance.
        Time::timeScale(0);   // frames, but no physics step
        world.StepFrames(5);
        EXPECT_TRUE(stage.IsActive()) << distance;
        Time::timeScale(1);
        world.StepFrames(5);
        EXPECT_EQ(stage.IsActive(), distance >= 4.0f) << distance;
        Destroy(root);
        world.Step();
    }
}

// Running with the car's control both on and off shows that a release restores the saved state: a
// stage that simply switched control on again would fail the second pass.
TEST_F(TutorialTest, AHeldCarIsGivenBackAsItWasBeforeTheNextStageTakesIt) {
    auto* car = scene->spawnPoint->Car();
    ASSERT_NE(car, nullptr);
    for (bool couldControl : {true, false}) {
        car->CanControl(couldControl);
        car->brakeInput(0);
        auto& t = Tutorial("car");
        auto& first = Stage("First", [](TutorialStage& s) {
            s.stopCar = true;
            s.stopPlayer = true;
        });
        auto& second = Stage("Second", [](TutorialStage& s) { s.stopCar = true; });
        std::vector<std::string> seen;
        // Samples the three things a stage may hold, four times a pass: during First, between the
        // stages, during Second and after it.
        auto note = [&] {
            seen.push_back(std::string(car->CanControl() ? "control" : "held") + " brake " +
                           std::to_string(static_cast<int>(car->brakeInput())) + " input " +
                           (scene->player.input->enabled() ? "on" : "off"));
        };
        auto watch = second.onActivate.Subscribe(note);   // after the first released, before the second holds
        Go();
        t.StartTutorial();
        note();
        first.Complete();
        note();
        second.Complete();
        note();
        // If control was off to begin with, the free sample is "held brake 0 input on", and just
        // the brake tells it from Second's "held brake 1 input on". Input is on there because
        // Second does not set stopPlayer.
        const std::string free = std::string(couldControl ? "control" : "held") + " brake 0 input on";
        EXPECT_EQ(seen, (std::vector<std::string>{"held brake 1 input off", free, "held brake 1 input on", free}))
            << couldControl;
        Destroy(root);
        world.Step();
    }
}

TEST_F(TutorialTest, AnAnimalStageCompletesOnItsOwnKillOrGrabOnly) {
    auto& bullet = GameObject::Create("Bullet").AddComponent<hunt::Bullet>();
    struct Case {
        bool kill;
        bool grab;
        const char* event;   // "hit alive", "hit dead", "grab", "other dead"
        bool completes;
    };
    // Whether a hit is a kill depends on the target's health, not on the event: the same call
    // completes the stage at health 0 and not otherwise. With both switches on, a grab alone is
    // enough, as the last row shows.
    const Case cases[] = {
        {true, false, "hit alive", false}, {true, false, "hit dead", true},  {true, false, "grab", false},
        {true, false, "other dead", false}, {false, true, "hit dead", false}, {false, true, "grab", true},
        {true, true, "grab", true},
    };
    for (const Case& c : cases) {
        auto& deer = world.MakeAnimal({0, 0, 30});
        auto& other = world.MakeAnimal({5, 0, 30});
        auto& t = Tutorial("animal");
        auto& stage = Stage<hunt::TutorialStageAnimal>("Hunt", [&](auto& s) {
            s.kill = c.kill;
            s.grab = c.grab;
            s.target = &deer;
        });
        int completions = 0;
        stage.events.complete.AddListener([&] { ++completions; });
        Go();
        t.StartTutorial();
        const std::string event = c.event;
        // Health is written before the event, so a handler that looks at the animal finds it
        // already dead.
        if (event == "hit dead") deer.currentHealth = 0;
        if (event == "other dead") other.currentHealth = 0;
        for (int again = 0; again < 2; ++again) {   // the second time changes nothing
            if (event == "grab") hunt::GlobalEvents::OnAnimalPickedUp(deer);
            else if (event == "other dead") hunt::GlobalEvents::OnAnimalHit(other, bullet);
            else hunt::GlobalEvents::OnAnimalHit(deer, bullet);
        }
        EXPECT_EQ(completions, c.completes ? 1 : 0) << c.event << " kill=" << c.kill << " grab=" << c.grab;
        Destroy(root);
        Destroy(&deer.gameObject());
        Destroy(&other.gameObject());
        world.Step();
    }
}

TEST_F(TutorialTest, ThePlayerInCarStageWaitsForTheSeatAndDropsItsMarkerOnly) {
    auto& t = Tutorial("seat");
    auto& stage = Stage<hunt::TutorialStagePlayerInCar>("Seat");
    Go();
    GameObject& car = scene->spawnPoint->Car()->gameObject();
    // Added before the tutorial starts, so the stage meets a car that already carries a marker and
    // must leave that one in place.
    auto* own = hunt::CameraTarget::AddTarget(car, "other", true, true);   // someone else's marker on the car
    t.StartTutorial();
    hunt::GlobalEvents::OnPlayerInCar(false);
    EXPECT_TRUE(stage.IsActive());
    hunt::GlobalEvents::OnPlayerInCar(true);
    EXPECT_FALSE(stage.IsActive());
    EXPECT_TRUE(t.IsViewed());
    world.Step();
    if (own) {
        EXPECT_EQ(car.GetComponent<hunt::CameraTarget>(), own);
    }
}

}  // namespace
