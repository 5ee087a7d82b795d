// What a disable or destroy step does while its object or scene goes away: nothing it switches on,
// adds or starts may outlive the objects being freed.
#include <gtest/gtest.h>

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/FieldTable.h"
#include "engine/data/Instantiate.h"
#include "engine/present/Animation.h"
#include "tests/support/World.h"

using namespace engine;

namespace {

int spins = 0;
int ticks = 0;

// Starts its loop from the enable step, and the first pass runs inside that call. A spins of 0
// therefore shows that the enable step didn't run or that its start was refused.
class Spinner : public Behaviour {
    ENGINE_TYPE(Spinner, Behaviour)
protected:
    void OnEnable() override { StartCoroutine(Loop()); }
    Routine Loop() {
        for (;;) {
            ++spins;
            co_await NextFrame();
        }
    }
};

class Ticks : public Behaviour {
    ENGINE_TYPE(Ticks, Behaviour)
protected:
    void Update() override { ++ticks; }
};

// Does one thing in its destroy step.
class OnDestroyDoes : public Behaviour {
    ENGINE_TYPE(OnDestroyDoes, Behaviour)
public:
    // Must be set before the object is destroyed: calling an empty std::function throws. Doer sets
    // it right after adding the component.
    std::function<void(OnDestroyDoes&)> action;
    Routine Fade() {
        for (;;) {
            ++spins;
            co_await NextFrame();
        }
    }

protected:
    void OnDestroy() override { action(*this); }
};

struct TeardownTest : ::testing::Test {
    // The counters are globals shared by the tests, so each test has to begin from zero.
    void SetUp() override { spins = ticks = 0; }
    OnDestroyDoes& Doer(const char* name, std::function<void(OnDestroyDoes&)> action) {
        auto& d = GameObject::Create(name).AddComponent<OnDestroyDoes>();
        d.action = std::move(action);
        return d;
    }
    // The old scene's destroy steps run within this call, so a test can look at their results
    // without stepping a frame.
    void LoadNextScene() { world.runtime.GoLive(world.runtime.ReplaceActiveScene("next", 1)); }
    test::World world;
};

TEST_F(TeardownTest, WhatADestroyStepAddsStartsOrSwitchesOnDoesNotRun) {
    struct Case {
        const char* what;
        std::function<void(OnDestroyDoes&)> action;
    } cases[] = {
        {"adds a component with a routine", [](OnDestroyDoes& d) { d.gameObject().AddComponent<Spinner>(); }},
        {"starts a routine of its own", [](OnDestroyDoes& d) { d.StartCoroutine(d.Fade()); }},
        {"adds an animation", [](OnDestroyDoes& d) { d.gameObject().AddComponent<Animation>(); }},
        {"switches a sibling on", [](OnDestroyDoes& d) { d.GetComponent<Ticks>()->SetEnabled(true); }},
    };
    for (auto& c : cases) {
        spins = ticks = 0;
        auto& d = Doer("dying", c.action);
        // Added switched off, so the last case has a sibling to switch on and ticks stays 0 unless
        // that switch takes effect.
        d.gameObject().AddComponent<Ticks>().SetEnabled(false);
        world.Step();
        Destroy(&d.gameObject());
        world.StepFrames(3);
        // A started routine would add to spins at once, inside the start call, so 0 means that the
        // start itself was refused, not merely that the routine was cancelled later.
        EXPECT_EQ(spins, 0) << c.what;
        EXPECT_EQ(ticks, 0) << c.what;
        EXPECT_TRUE(world.runtime.internals().drivers.empty()) << c.what;
    }
}

TEST_F(TeardownTest, APanelShownWhileItsSceneGoesAwayStaysOff) {
    auto& panel = GameObject::Create("panel");
    panel.AddComponent<Ticks>();
    Doer("hud", [&panel](OnDestroyDoes&) { panel.SetActive(true); });
    world.Step();
    // Hidden first, so that the destroy step's SetActive(true) is a real change. The frame before
    // had already counted an update, hence the reset of ticks.
    panel.SetActive(false);
    ticks = 0;
    LoadNextScene();
    world.StepFrames(2);
    EXPECT_EQ(ticks, 0);
}

TEST_F(TeardownTest, AnObjectMadeWhileTheSceneGoesAwayLandsInTheNextScene) {
    Doer("old", [](OnDestroyDoes&) { GameObject::Create("spawned").AddComponent<Spinner>(); });
    world.Step();
    LoadNextScene();
    GameObject* spawned = world.runtime.FindByName("spawned");
    ASSERT_NE(spawned, nullptr);
    // The new object belongs to the scene that replaces the old one, so it lives on and its
    // routine runs, unlike a component added to the dying object itself.
    EXPECT_EQ(spawned->scene(), &world.runtime.ActiveScene());
    world.StepFrames(2);
    EXPECT_GT(spins, 0);
}

int disables = 0;

class CountsDisables : public Behaviour {
    ENGINE_TYPE(CountsDisables, Behaviour)
protected:
    void OnDisable() override { ++disables; }
};

int enables = 0;

// Switches itself off, on and off again in its destroy step.
class SwitchesItselfInItsDestroyStep : public Behaviour {
    ENGINE_TYPE(SwitchesItselfInItsDestroyStep, Behaviour)
protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void OnDestroy() override {
        // The component is already off here, so the switch on and the last switch off are the
        // calls that could wrongly run a step.
        SetEnabled(false);
        SetEnabled(true);
        SetEnabled(false);
    }
};

// Its disable step ran before its destroy step: switching it in that step runs neither again,
// whether it goes alone or with its object.
TEST_F(TeardownTest, AComponentSwitchedInItsDestroyStepRunsNoEnableOrDisableStepAgain) {
    for (bool alone : {true, false}) {
        enables = disables = 0;
        auto& c = GameObject::Create("switching").AddComponent<SwitchesItselfInItsDestroyStep>();
        world.Step();
        if (alone)
            Destroy(&c);
        else
            Destroy(&c.gameObject());
        world.StepFrames(2);
        // The one enable comes from creation and the one disable from the teardown before the
        // destroy step. A switch that took effect would make either count 2.
        EXPECT_EQ(enables, 1) << (alone ? "alone" : "with its object");
        EXPECT_EQ(disables, 1) << (alone ? "alone" : "with its object");
    }
}

// A running object that a destroy step moves under the object going away goes with it, switched
// off first, whether its scene is replaced or the object alone is destroyed.
TEST_F(TeardownTest, AnObjectMovedUnderADyingOneByItsDestroyStepIsSwitchedOffBeforeItIsFreed) {
    for (bool sceneChange : {true, false}) {
        disables = spins = 0;
        auto& kept = GameObject::Create("kept");
        kept.AddComponent<CountsDisables>();
        kept.AddComponent<Spinner>();
        // Without the move, this object would outlive both the scene change and the destruction of
        // the other one, so its end can only come from its new parent.
        DontDestroyOnLoad(kept);
        auto& d = Doer("dying", [&kept](OnDestroyDoes& self) { kept.transform().SetParent(&self.transform()); });
        world.Step();
        // Taken while the object is alive. The Ref turns false once the object is gone, where the
        // plain reference would dangle.
        Ref<GameObject> ref(&kept);
        if (sceneChange) {
            LoadNextScene();
        } else {
            Destroy(&d.gameObject());
            world.Step();
        }
        spins = 0;
        world.StepFrames(2);
        // Exactly one: 0 would mean it was freed while still switched on, 2 that it was switched
        // off twice.
        EXPECT_EQ(disables, 1) << (sceneChange ? "scene change" : "destroy");
        EXPECT_FALSE(ref) << (sceneChange ? "scene change" : "destroy");
        EXPECT_EQ(spins, 0) << (sceneChange ? "scene change" : "destroy");
    }
}

class Gate : public Behaviour {
    ENGINE_TYPE(Gate, Behaviour)
public:
    Routine held;
    Routine Body() {
        // Only a second start gets past this line, because it resumes the routine without asking
        // the first driver's condition.
        co_await WaitUntil([] { return false; });   // the first driver waits here for ever
        co_await NextFrame();
    }
};

// The second driver carries the routine to its end while the first still waits on a condition that
// stays false. The first must be dropped because the routine has finished, or it would be counted
// as running for ever.
TEST_F(TeardownTest, AFinishedHeldRoutineLeavesNoDriverBehind) {
    auto& g = GameObject::Create("g").AddComponent<Gate>();
    g.held = g.Body();
    g.StartCoroutine(g.held);
    world.Step();
    g.StartCoroutine(g.held);   // a second driver, resumed past the gate at once
    world.StepFrames(3);
    EXPECT_TRUE(g.held.Finished());
    EXPECT_EQ(g.RunningCoroutines(), 0);
}

class Floaty : public Asset {
    ENGINE_TYPE(Floaty, Asset)
public:
    float speed = 1;
    Vector3 at{0, 0, 0};
    // Ties the names in the JSON text to members, which is how the overwrite below finds speed and
    // at.
    static void Describe(FieldTable<Floaty>& t) { t.Field("speed", &Floaty::speed).Field("at", &Floaty::at); }
};

// The largest float is about 3.4e38, so 1e300 and -1e39 don't fit while 3.0e38 does.
TEST(FieldOverwrite, ANumberBeyondAFloatRejectsTheWholeText) {
    test::World world;
    LogCapture log;
    Floaty f;
    EXPECT_FALSE(OverwriteFromJson(f, R"({"speed": 1e300})"));
    EXPECT_FALSE(OverwriteFromJson(f, R"({"speed": 2, "at": [0, -1e39, 0]})"));
    // The second text gave a valid speed of 2 ahead of the bad number, yet speed is still 1: a
    // rejected text leaves even its good fields unwritten.
    EXPECT_EQ(f.speed, 1);
    EXPECT_TRUE(OverwriteFromJson(f, R"({"speed": 3.0e38})"));
    EXPECT_FLOAT_EQ(f.speed, 3.0e38f);
}

}  // namespace
