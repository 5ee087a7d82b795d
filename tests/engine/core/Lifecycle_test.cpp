/*
 * Checks when the runtime calls the steps of a component and in what order, and how objects are
 * activated, destroyed, looked up and moved between scenes. Components defined here write to one
 * shared journal or count their calls; a test changes some objects, advances the World by frames
 * and compares the journal with an exact list. Awake and OnEnable can run inside the call that
 * creates or activates, while Start, the physics step and the frame step need a World step, and
 * destruction waits for the end of a frame. Because order is the subject, moving a line in a test
 * often changes what it proves.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "tests/support/World.h"

using namespace engine;

namespace {

// Shared by all tests in the file, so it has to be emptied before each one. Tests also clear it
// midway to leave their set-up out of the comparison.
std::vector<std::string> journal;

// Writes each lifecycle step it sees as "<object>.<step>".
class Probe : public Behaviour {
    ENGINE_TYPE(Probe, Behaviour)
public:
    // Lets a test act from inside the enable step. It runs after the journal entry, so whatever it
    // creates is written behind this object's own "enable".
    std::function<void(Probe&)> onEnable;
    int frames = 0, fixed = 0, late = 0, gui = 0;

protected:
    void Awake() override { journal.push_back(name() + ".awake"); }
    void OnEnable() override {
        journal.push_back(name() + ".enable");
        if (onEnable) onEnable(*this);
    }
    void Start() override { journal.push_back(name() + ".start"); }
    void Update() override {
        // Writes the first call alone while the counter goes on. A step with several physics
        // steps, or a run of many frames, thus adds one entry of each kind.
        if (frames++ == 0) journal.push_back(name() + ".frame");
    }
    void FixedUpdate() override {
        if (fixed++ == 0) journal.push_back(name() + ".fixed");
    }
    void LateUpdate() override { late++; }
    void OnGUI() override { gui++; }
    void OnDisable() override { journal.push_back(name() + ".disable"); }
    void OnDestroy() override { journal.push_back(name() + ".destroy"); }
};

// Has no steps of its own.
class Quiet : public Component {
    ENGINE_TYPE(Quiet, Component)
};

// Has a frame step and no other.
class FrameOnly : public Behaviour {
    ENGINE_TYPE(FrameOnly, Behaviour)
public:
    int frames = 0;

protected:
    void Update() override { frames++; }
};

// Throws from its first update.
class Thrower : public Behaviour {
    ENGINE_TYPE(Thrower, Behaviour)
protected:
    void Update() override {
        if (thrown) return;
        // Set before the throw, since nothing after it would run; later frames then return early
        // instead of throwing again.
        thrown = true;
        throw std::runtime_error("update failed");
    }
    bool thrown = false;
};

class LifecycleTest : public ::testing::Test {
protected:
    // The fixture builds a new World for each test, but the journal is a global and would carry
    // entries over.
    void SetUp() override { journal.clear(); }
    test::World world;
};

TEST_F(LifecycleTest, AwakeAndEnableRunInsideAddComponentAndStartBeforeTheFirstStep) {
    auto& go = GameObject::Create("a");
    go.AddComponent<Probe>();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.enable"}));
    // 0.02 s is long enough for exactly one physics step, which comes after the start and before
    // the frame step.
    world.Step(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.fixed", "a.frame"}));
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsParentsAndDrivesEnableAndDisable) {
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c", &parent.transform());
    auto& probe = child.AddComponent<Probe>();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(probe.isActiveAndEnabled());
    // Already inactive through its parent, so this adds no second "disable". It does keep the
    // child off when the parent returns, and the next "enable" comes from the child's own switch.
    child.SetActive(false);
    parent.SetActive(true);   // child still off itself
    EXPECT_FALSE(probe.isActiveAndEnabled());
    child.SetActive(true);
    EXPECT_TRUE(probe.isActiveAndEnabled());
    EXPECT_EQ(journal, (std::vector<std::string>{"c.awake", "c.enable", "c.disable", "c.enable"}));
}

TEST_F(LifecycleTest, AwakeWaitsForTheObjectToBeActiveButNotForTheComponentToBeEnabled) {
    auto& go = GameObject::Create("a");
    go.SetActive(false);
    auto& probe = go.AddComponent<Probe>();
    // Disabled while its object is still off. Activating the object then runs Awake alone;
    // OnEnable and Start wait for the component's own switch.
    probe.SetEnabled(false);
    EXPECT_TRUE(journal.empty());
    go.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake"}));
    world.Step();
    EXPECT_EQ(probe.frames, 0);
    probe.SetEnabled(true);
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.fixed", "a.frame"}));
}

TEST_F(LifecycleTest, InterfaceEventsRunNTimesAFrame) {
    auto& probe = GameObject::Create("a").AddComponent<Probe>();
    world.runtime.interfaceEventsPerFrame = 3;
    world.StepFrames(2);
    // Three interface events in each of two frames make 6, while LateUpdate runs once a frame.
    EXPECT_EQ(probe.gui, 6);
    EXPECT_EQ(probe.late, 2);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    auto& probe = GameObject::Create("a").AddComponent<Probe>();
    // 0.1 s holds five physics steps of 0.02 s.
    world.Step(0.1);
    EXPECT_EQ(probe.fixed, 5);
    Time::timeScale(0);
    world.Step(0.1);
    EXPECT_EQ(probe.fixed, 5);
    // At time scale 0 the frame step still ran, which makes two frames; just the physics steps
    // stood still.
    EXPECT_EQ(probe.frames, 2);
    Time::timeScale(0.5f);
    // 0.08 s at half speed is 0.04 s of scaled time, so two more physics steps: 5 + 2 = 7.
    world.Step(0.08);
    EXPECT_EQ(probe.fixed, 7);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c", &parent.transform());
    parent.AddComponent<Probe>();
    child.AddComponent<Probe>();
    Ref<GameObject> p(parent), c(child);
    // Gets the first-call entries out of the way, so that after the clear the journal holds
    // nothing but the teardown.
    world.Step();
    journal.clear();
    Destroy(&parent);
    EXPECT_TRUE(p);   // still readable until the end of the frame
    world.Step();
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
    // The whole subtree is disabled before any of it gets its destroy step, parent ahead of child
    // in both rounds.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.disable", "c.disable", "p.destroy", "c.destroy"}));
}

TEST_F(LifecycleTest, DestroyWithADelayWaitsScaledSeconds) {
    Ref<GameObject> go(GameObject::Create("a"));
    Destroy(go.Get(), 0.1f);
    // Four frames are 0.08 s, short of the 0.1 s delay; two more make 0.12 s. The test steps over
    // the exact fifth frame, where rounding could decide.
    world.StepFrames(4);
    EXPECT_TRUE(go);
    world.StepFrames(2);
    EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, AComponentDestroyedBeforeItsStartNeverStarts) {
    auto& probe = GameObject::Create("a").AddComponent<Probe>();
    Ref<Probe> ref(probe);
    // Asked before the step in which Start would fall. The journal goes from "enable" straight to
    // "disable", with no start, physics or frame entry between.
    Destroy(&probe);
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.enable", "a.disable", "a.destroy"}));
}

TEST_F(LifecycleTest, ComponentsWithoutStepsOfTheirOwnLeaveTheDispatchLists) {
    auto& go = GameObject::Create("a");
    go.AddComponent<Quiet>();
    auto& probe = go.AddComponent<Probe>();
    world.StepFrames(3);
    EXPECT_EQ(probe.frames, 3);
    auto& in = world.runtime.internals();
    world.Step();   // compaction happens after the pass
    // Two components were added, yet one slot remains: Quiet, which overrides no step, has been
    // dropped and the Probe kept.
    EXPECT_EQ(in.lists[0].Slots(), 1u);
}

TEST_F(LifecycleTest, ADisabledComponentIsCalledByNoStepUntilEnabledAgain) {
    // Covers a component disabled after its start and one disabled while still waiting for it. The
    // Probe of the first round stays alive in the second, which does no harm as the counters
    // belong to the instance.
    for (bool startedFirst : {true, false}) {
        auto& probe = GameObject::Create("a").AddComponent<Probe>();
        if (startedFirst) world.Step(0.02);
        probe.SetEnabled(false);
        // Taken after the disable, so the later checks compare growth and work for both rounds,
        // whatever the counters had reached.
        const int frames = probe.frames, fixed = probe.fixed, late = probe.late, gui = probe.gui;
        world.StepFrames(3);
        EXPECT_EQ(probe.frames, frames) << startedFirst;
        EXPECT_EQ(probe.fixed, fixed) << startedFirst;
        EXPECT_EQ(probe.late, late) << startedFirst;
        EXPECT_EQ(probe.gui, gui) << startedFirst;
        probe.SetEnabled(true);
        world.Step(0.02);
        EXPECT_EQ(probe.frames, frames + 1) << startedFirst;
        EXPECT_EQ(probe.fixed, fixed + 1) << startedFirst;
        EXPECT_EQ(probe.late, late + 1) << startedFirst;
        // Greater-than rather than plus one, because the number of interface events in a frame is
        // a runtime setting.
        EXPECT_GT(probe.gui, gui) << startedFirst;
    }
    // One that has left the lists of the steps it lacks still leaves the one it has.
    auto& frameOnly = GameObject::Create("b").AddComponent<FrameOnly>();
    world.StepFrames(2);
    frameOnly.SetEnabled(false);
    world.StepFrames(2);
    EXPECT_EQ(frameOnly.frames, 2);
}

TEST_F(LifecycleTest, AnUpdateThatThrowsLeavesTheStepOpenToComponentsThatComeLater) {
    GameObject::Create("t").AddComponent<Thrower>();
    // The exception leaves Step in the middle of a pass. The Probe added next must still be taken
    // into the frame step, and it gets both of the following frames.
    EXPECT_THROW(world.Step(), std::runtime_error);
    auto& probe = GameObject::Create("a").AddComponent<Probe>();
    world.StepFrames(2);
    EXPECT_EQ(probe.frames, 2);
}

TEST_F(LifecycleTest, SubtreeActivationIsObjectByObjectWithTheChildListSnapshotted) {
    auto& root = GameObject::Create("root");
    // Switched off first, so that the children and their components can be set up without waking,
    // and the hook is in place before anything is enabled.
    root.SetActive(false);
    auto& a = GameObject::Create("a", &root.transform());
    auto& b = GameObject::Create("b", &root.transform());
    a.AddComponent<Probe>().onEnable = [&](Probe&) {
        // Adding a child while the parent is being walked: it is enabled once, by its own creation.
        GameObject::Create("late", &root.transform()).AddComponent<Probe>();
    };
    b.AddComponent<Probe>();
    journal.clear();
    root.SetActive(true);
    // late is created under a parent that is already active, so it wakes at once, between a and b.
    // The walk uses the child list as it was at the start and does not come to late again.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.enable", "late.awake", "late.enable", "b.awake",
                                                 "b.enable"}));
}

TEST_F(LifecycleTest, LookupsByTypeNameAndInTheScenes) {
    auto& root = GameObject::Create("root");
    auto& child = GameObject::Create("child", &root.transform());
    auto& grand = GameObject::Create("grand", &child.transform());
    auto& probe = grand.AddComponent<Probe>();
    child.SetActive(false);
    // The Probe sits below an inactive child, so it is passed over unless the argument asks for
    // inactive objects too. The path lookup further down finds its target regardless.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &probe);
    EXPECT_EQ(probe.GetComponentInParent<Transform>(), &grand.transform());   // self first
    EXPECT_EQ(root.transform().Find("child/grand"), &grand.transform());
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);   // inactive objects are not found
    child.SetActive(true);
    EXPECT_EQ(FindObjectOfType<Probe>(), &probe);
    EXPECT_EQ(world.runtime.FindByName("grand"), &grand);
}

TEST_F(LifecycleTest, SurvivingObjectsMoveToTheirOwnRoot) {
    auto& go = GameObject::Create("keep");
    auto& probe = go.AddComponent<Probe>();
    DontDestroyOnLoad(go);
    // The object changes scene while staying enabled, and so the replacement of the active scene
    // below leaves it alone.
    EXPECT_EQ(go.scene(), &world.runtime.SurviveScene());
    EXPECT_TRUE(probe.isActiveAndEnabled());
    world.runtime.ReplaceActiveScene("next", 1);
    EXPECT_TRUE(probe.isActiveAndEnabled());
    EXPECT_EQ(FindObjectOfType<Probe>(), &probe);
}

TEST_F(LifecycleTest, ReplacingTheSceneDisablesEverythingBeforeAnyDestroyStep) {
    GameObject::Create("a").AddComponent<Probe>();
    GameObject::Create("b").AddComponent<Probe>();
    journal.clear();
    auto& next = world.runtime.ReplaceActiveScene("next", 1);
    // Goes into the new scene, which is not live yet, so its Awake and OnEnable are held back
    // until GoLive.
    auto& c = GameObject::Create("c");
    c.AddComponent<Probe>();
    EXPECT_FALSE(c.activeInHierarchy());   // not live yet
    world.runtime.GoLive(next);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.disable", "b.disable", "a.destroy", "b.destroy", "c.awake",
                                                 "c.enable"}));
}

TEST_F(LifecycleTest, SceneLookupsFindComponentsWhoseAwakeHasNotRunYet) {
    auto& next = world.runtime.ReplaceActiveScene("next", 1);
    auto& first = GameObject::Create("first");
    auto& second = GameObject::Create("second");
    auto& later = second.AddComponent<Quiet>();
    Quiet* seen = nullptr;
    // Runs while first is being woken, before the walk has come to second. The lookup must still
    // find the Quiet there.
    first.AddComponent<Probe>().onEnable = [&](Probe&) { seen = FindObjectOfType<Quiet>(); };
    world.runtime.GoLive(next);
    EXPECT_EQ(seen, &later);
}

TEST(Handles, AreGenerationCheckedAcrossSlotReuse) {
    test::World world;
    Ref<GameObject> first(GameObject::Create("first"));
    Destroy(first.Get());
    world.Step();
    // If the slot is taken again, an index alone would make first point at this object; the
    // generation keeps the old handle empty.
    Ref<GameObject> second(GameObject::Create("second"));   // may reuse the slot
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(second->name, "second");
    Ref<Component> asComponent(&second->transform());
    // As checks the real type: the handle holds a Transform, so it converts to that and comes back
    // empty for Probe.
    EXPECT_TRUE(asComponent.As<Transform>());
    EXPECT_FALSE(asComponent.As<Probe>());
}

TEST(TransformMath, WorldAndLocalAgreeThroughAParent) {
    test::World world;
    auto& parent = GameObject::Create("p");
    parent.transform().position({10, 0, 0});
    parent.transform().rotation(Quat::Euler(0, 90, 0));
    auto& child = GameObject::Create("c", &parent.transform());
    // The parent's quarter turn about y sends the child's local z to world x, so the child ends up
    // at 10 + 1 = 11.
    child.transform().localPosition({0, 0, 1});
    Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 11, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    // With true the world position and rotation are kept, and the local values have to take over
    // what the parent contributed: x stays 11 and the y angle stays 90.
    child.transform().SetParent(nullptr, true);
    EXPECT_NEAR(child.transform().position().x, 11, 1e-5);
    EXPECT_NEAR(child.transform().eulerAngles().y, 90, 1e-3);
}

}  // namespace

namespace {

// Switches its object back on when it is switched off, as a routine host does.
class Stubborn : public Component {
    ENGINE_TYPE(Stubborn, Component)
protected:
    void OnDisable() override { gameObject().SetActive(true); }
};

TEST_F(LifecycleTest, ADisableStepThatSwitchesTheObjectBackOnLeavesTheRestEnabled) {
    auto& go = GameObject::Create("a");
    // Added first on purpose: its disable step switches the object on again before the Probe has
    // had its turn. The interrupted walk must then leave the Probe enabled, not go on switching
    // components off.
    go.AddComponent<Stubborn>();
    auto& after = go.AddComponent<Probe>();
    go.SetActive(false);
    EXPECT_TRUE(go.activeInHierarchy());
    EXPECT_TRUE(after.isActiveAndEnabled());
}

}  // namespace

namespace {

std::vector<std::string> Names(const ObjectList& list) {
    std::vector<std::string> out;
    for (auto& go : list) out.push_back(go->name);
    return out;
}

}  // namespace

TEST_F(LifecycleTest, RootsAndChildrenKeepTheirOrderAsObjectsLeave) {
    // The same steps run on the scene's roots and on a parent's children. In the roots pass the
    // parent is itself an entry of the list, hence the extra "parent" in the expected names.
    for (bool children : {false, true}) {
        SCOPED_TRACE(children);
        GameObject& parent = GameObject::Create("parent");
        Transform* under = children ? &parent.transform() : nullptr;
        const ObjectList& list = children ? parent.children() : world.runtime.ActiveScene().roots();
        std::vector<Ref<GameObject>> made;
        for (int i = 0; i < 10; ++i) made.emplace_back(GameObject::Create(std::to_string(i), under));
        for (int i : {0, 3, 4, 5, 6, 8}) Destroy(made[static_cast<size_t>(i)].Get());   // more than half go
        world.Step();

        std::vector<std::string> left = {"1", "2", "7", "9"};
        if (!children) left.insert(left.begin(), "parent");
        EXPECT_EQ(Names(list), left);
        EXPECT_EQ(list.size(), left.size());
        // Names went through the list by iterator; this goes by index. Both views, the size and
        // each sibling index must agree once entries have left gaps.
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->name, left[i]);
            EXPECT_EQ(list[i]->transform().GetSiblingIndex(), static_cast<int>(i));
        }
        made[7]->transform().SetSiblingIndex(0);
        // Added while 2 is still in the list, as its destruction waits for the step. Among the
        // roots the order is 7, parent, 1, 2, 9, new, and then 2 drops out.
        GameObject::Create("new", under);
        Destroy(made[2].Get());
        world.Step();
        left = {"7", "1", "9", "new"};
        if (!children) left = {"7", "parent", "1", "9", "new"};
        EXPECT_EQ(Names(list), left);
        EXPECT_EQ(list.back()->name, "new");

        // Seven of the ten handles are empty by now, so this relies on Destroy accepting what Get
        // gives for an empty handle.
        for (auto& r : made) Destroy(r.Get());
        Destroy(&parent);
        // Picks up "new", which has no handle in made. Objects already asked for above are asked
        // for a second time, and that must not matter.
        for (auto& go : list) Destroy(go.get());
        world.Step();
    }
    EXPECT_TRUE(world.runtime.ActiveScene().roots().empty());
}

TEST_F(LifecycleTest, DestroysDueInOneFrameRunInTheOrderTheyWereAsked) {
    auto& a = GameObject::Create("a").AddComponent<Probe>();
    auto& b = GameObject::Create("b").AddComponent<Probe>();
    auto& c = GameObject::Create("c").AddComponent<Probe>();
    world.Step();
    journal.clear();
    Destroy(&a.gameObject(), 0.05f);
    Destroy(&b.gameObject(), 0.03f);   // due sooner, asked later
    Destroy(&c.gameObject());
    // 0.06 s makes all three due in the same frame. They go by order of request, not by due time,
    // and here each object finishes its destroy step before the next one is disabled.
    world.Step(0.06);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.disable", "a.destroy", "b.disable", "b.destroy", "c.disable",
                                                 "c.destroy"}));
}

namespace {

// Writes its name on every physics step; `wakes` is woken from inside its step.
class Resting : public Behaviour {
    ENGINE_TYPE(Resting, Behaviour)
public:
    Resting* wakes = nullptr;
    void Rest(bool value) { RestFixedUpdate(value); }

protected:
    void FixedUpdate() override {
        journal.push_back(name());
        // Wakes the other component in the middle of a physics pass, to show whether it still gets
        // its turn in that pass.
        if (wakes) wakes->Rest(false);
    }
};

}  // namespace

TEST_F(LifecycleTest, ARestingPhysicsStepIsPassedByAndKeepsItsTurn) {
    auto& a = GameObject::Create("a").AddComponent<Resting>();
    auto& b = GameObject::Create("b").AddComponent<Resting>();
    auto& c = GameObject::Create("c").AddComponent<Resting>();
    world.Step(0.02);
    b.Rest(true);
    journal.clear();
    world.Step(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "c"}));
    // Woken, it comes in its old place, not after the others.
    b.Rest(false);
    journal.clear();
    world.Step(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
    // Rest outlives a disable; one woken by an earlier step runs in the same pass.
    c.Rest(true);
    c.SetEnabled(false);
    // The component is enabled again, yet still resting: switching it off and on does not wake it,
    // so c is missing from the next pass.
    c.SetEnabled(true);
    journal.clear();
    world.Step(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    // a runs ahead of c, so c is awake by the time the pass comes to its place and is called in
    // the same step.
    a.wakes = &c;
    journal.clear();
    world.Step(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(LifecycleTest, AComponentSwitchedOnAndOffBeforeItsStartWaitsForItOnce) {
    auto& a = GameObject::Create("a").AddComponent<Probe>();
    GameObject::Create("b").AddComponent<Probe>();   // made second, so it waits second
    for (int i = 0; i < 1000; ++i) {
        a.SetEnabled(false);
        a.SetEnabled(true);
    }
    // Two entries for two components: the thousand switches have neither queued a again nor moved
    // it behind b.
    EXPECT_EQ(Runtime::Current().internals().pendingStarts.size(), 2u);
    journal.clear();
    world.Step(0.02);
    // Each starts once, in the order it first waited.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "b.start", "a.fixed", "b.fixed", "a.frame", "b.frame"}));

    // One disabled when the starts run starts when it is enabled again.
    auto& c = GameObject::Create("c").AddComponent<Probe>();
    c.SetEnabled(false);
    // c is disabled when this step runs the starts, so it is passed over without losing its Start
    // for good.
    world.Step(0.02);
    c.SetEnabled(true);
    journal.clear();
    world.Step(0.02);
    // a and b ran in this step too, but a Probe writes just its first physics and frame calls, so
    // the list holds c alone.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.start", "c.fixed", "c.frame"}));
}
