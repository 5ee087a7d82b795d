/*
 * Checks Event, EventList, the random ranges and the clocks by what a caller can observe. Handlers
 * append to a vector or bump a counter, and the exact sequence is compared, so wrong order,
 * skipped calls and double calls all show. Many cases change a list while it is being raised: a
 * handler removed in mid-raise is not called, and one added waits for the next raise. EventList
 * also holds listeners bound by target, method name and argument, which run before those added at
 * run time and whose targets live in a test World.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "tests/support/World.h"

using namespace engine;

namespace {

TEST(Event, RaisesOverASnapshotInSubscriptionOrder) {
    Event<int> e("test");
    std::vector<std::string> calls;
    // Declared ahead of the handlers that capture them. Emptying the optional destroys the token,
    // and that unsubscribes its handler.
    std::optional<Subscription> second, late;
    Subscription first = e.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        second.reset();   // removed during the raise: not called in it
        late = e.Subscribe([&](int) { calls.push_back("late"); });   // added during it: not called
    });
    second = e.Subscribe([&](int) { calls.push_back("second"); });
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    calls.clear();
    late.reset();
    first.Reset();
    // second went during the first raise, late and first just above, so no handler is left to
    // call.
    e.Raise(2);
    EXPECT_TRUE(calls.empty());
}

TEST(Event, DuplicatesRunTwiceAndATokenRemovesOneOccurrence) {
    Event<> e;
    int n = 0;
    auto handler = [&] { ++n; };
    // Both tokens are kept in variables because a destroyed token takes its handler out; b must
    // still hold its own occurrence once a is reset.
    Subscription a = e.Subscribe(handler);
    Subscription b = e.Subscribe(handler);
    e.Raise();
    EXPECT_EQ(n, 2);
    a.Reset();
    e.Raise();
    EXPECT_EQ(n, 3);
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, AFailingHandlerIsLoggedAndTheRestStillRun) {
    LogCapture log;
    Event<int> e("onThing");
    int after = 0;
    Subscription a = e.Subscribe([](int) { throw std::runtime_error("bad handler"); });
    Subscription b = e.Subscribe([&](int v) { after = v; });
    e.Raise(7);
    // after would still be 0 had the exception left Raise. The name in the log line is the one
    // given to the constructor.
    EXPECT_EQ(after, 7);
    EXPECT_TRUE(log.Contains("A handler of onThing failed: bad handler"));
}

TEST(Event, ATokenOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        Event<> e;
        s = e.Subscribe([] {});
    }
    // The event died with the inner scope, so this Reset has no list to edit. Getting through it,
    // and through the destructor of s, is the whole check.
    s.Reset();
    SUCCEED();
}

TEST(Event, RemovalsInAnyOrderKeepTheOthersInOrder) {
    Event<> e;
    std::vector<int> calls;
    std::vector<Subscription> subs;
    for (int i = 0; i < 200; ++i) subs.push_back(e.Subscribe([&calls, i] { calls.push_back(i); }));
    std::vector<int> kept;
    for (int i = 0; i < 200; ++i) {
        // Takes out 77 of the 200: the 67 multiples of 3 and ten more above 100, such as 106. The
        // gaps are uneven, and 123 handlers must stay in order.
        if (i % 3 == 0 || (i > 100 && i % 7 == 1)) subs[static_cast<size_t>(i)].Reset();
        else kept.push_back(i);
    }
    e.Raise();
    EXPECT_EQ(calls, kept);
    // Odd tokens emptied by the first sweep, 3 for one, are reset again here; that must neither
    // remove another handler nor lower the count.
    for (int i = 199; i >= 0; i -= 2) subs[static_cast<size_t>(i)].Reset();   // from the back, across compactions
    std::erase_if(kept, [](int i) { return i % 2 == 1; });
    calls.clear();
    e.Raise();
    EXPECT_EQ(calls, kept);
    EXPECT_EQ(e.Count(), kept.size());
}

TEST(Event, HandlersChangingTheListDuringNestedRaisesKeepEveryRule) {
    Event<int> e;
    std::vector<std::string> calls;
    std::optional<Subscription> a, b, c, late;
    a = e.Subscribe([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        // The argument ends the recursion: depth 0 raises once more with 1, and depth 1 goes no
        // further.
        if (depth == 0) {
            e.Raise(1);   // a nested raise sees the same handlers
            a.reset();    // removes itself while running: its captures must stay alive until it returns
            calls.push_back("a still running");
            late = e.Subscribe([&](int d) { calls.push_back("late" + std::to_string(d)); });
        }
    });
    b = e.Subscribe([&](int depth) {
        calls.push_back("b" + std::to_string(depth));
        if (depth == 1) c.reset();   // gone for the outer raise too
    });
    c = e.Subscribe([&](int depth) { calls.push_back("c" + std::to_string(depth)); });
    e.Raise(0);
    // The nested raise gives a1 and b1, and b1 drops c before its turn at either depth. Back in
    // the outer raise, a finishes its body after removing itself and b0 follows; late joined
    // during that raise, so it has to wait.
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "b1", "a still running", "b0"}));
    calls.clear();
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b2", "late2"}));
    EXPECT_EQ(e.Count(), 2u);
}

class Target : public Behaviour {
    ENGINE_TYPE(Target, Behaviour)
public:
    std::vector<std::string> got;
    void Hit() { got.push_back("hit"); }
    void Say(std::string s) { got.push_back(s); }
    void Count(int n) { got.push_back(std::to_string(n)); }
    // Bound listeners hold their method as a string; these entries tie the strings to the member
    // functions.
    static void Describe(FieldTable<Target>& t) {
        t.Method("Hit", &Target::Hit).Method("Say", &Target::Say).Method("Count", &Target::Count);
    }
};

TEST(EventList, SceneBoundListenersRunFirstAndSurviveRemoveAll) {
    test::World world;
    auto& target = GameObject::Create("t").AddComponent<Target>();
    EventList<std::string> list;
    // The last field picks the argument: with true, Say gets the value passed to Invoke ("dyn");
    // with false, it gets the one stored beside it ("constant").
    list.persistent.push_back({Ref<Object>(&target), "Say", MethodArg{}, true});
    list.persistent.push_back({Ref<Object>(&target), "Say", MethodArg{std::string("constant")}, false});
    list.persistent.push_back({Ref<Object>(&target), "Hit", MethodArg{}, false});
    list.AddListener([&](const std::string& s) { target.got.push_back("runtime " + s); });
    list.Invoke("dyn");
    EXPECT_EQ(target.got, (std::vector<std::string>{"dyn", "constant", "hit", "runtime dyn"}));
    list.RemoveAllListeners();
    target.got.clear();
    list.Invoke("again");
    EXPECT_EQ(target.got, (std::vector<std::string>{"again", "constant", "hit"}));
}

TEST(EventList, AListenerWithTheWrongArgumentIsLoggedAndSkipped) {
    test::World world;
    LogCapture log;
    auto& target = GameObject::Create("t").AddComponent<Target>();
    EventList<bool> list;
    // Count takes an int and has no overload without a parameter, so the forwarded bool fits
    // nothing: one error, no call.
    list.persistent.push_back({Ref<Object>(&target), "Count", MethodArg{}, true});
    // Placed second to show that Invoke goes on after the mismatch: the forwarded false does reach
    // SetActive.
    list.persistent.push_back({Ref<Object>(&target.gameObject()), "SetActive", MethodArg{}, true});
    list.Invoke(false);
    EXPECT_TRUE(target.got.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_FALSE(target.gameObject().activeSelf());
}

class Chooser : public Behaviour {
    ENGINE_TYPE(Chooser, Behaviour)
public:
    std::vector<std::string> got;
    void Pick() { got.push_back("pick"); }
    // Scaled by ten and cut to an int to keep the text exact: 2.5 gives "pick 25" and 3 gives
    // "pick 30".
    void Pick(float f) { got.push_back("pick " + std::to_string(static_cast<int>(f * 10))); }
    void Pick(std::string s) { got.push_back("pick " + s); }
    void Aim(GameObject* at) { got.push_back(at ? "aim " + at->name : "aim none"); }
    static void Describe(FieldTable<Chooser>& t) {
        // The casts are needed because &Chooser::Pick alone is ambiguous. All three overloads
        // share one name, which leaves the choice to the bound argument.
        t.Method("Pick", static_cast<void (Chooser::*)()>(&Chooser::Pick));
        t.Method("Pick", static_cast<void (Chooser::*)(float)>(&Chooser::Pick));
        t.Method("Pick", static_cast<void (Chooser::*)(std::string)>(&Chooser::Pick));
        t.Method("Aim", &Chooser::Aim);
    }
};

TEST(EventList, ABoundCallTakesTheOverloadItsArgumentFitsAndCarriesObjects) {
    test::World world;
    LogCapture log;
    auto& target = GameObject::Create("t").AddComponent<Chooser>();
    auto& flag = GameObject::Create("Flag");
    auto& gone = GameObject::Create("Gone");
    EventList<> list;
    auto bind = [&](const char* method, MethodArg arg) { list.persistent.push_back({Ref<Object>(&target), method, arg, false}); };
    bind("Pick", MethodArg{});
    bind("Pick", MethodArg(2.5f));
    bind("Pick", MethodArg(3));   // an int serves a float overload
    bind("Pick", MethodArg(std::string("x")));
    bind("Pick", MethodArg(true));   // no bool overload: the one without an argument
    bind("Aim", MethodArg(Ref<Object>(&flag)));
    bind("Aim", MethodArg(Ref<Object>(&target)));   // a component where an object is wanted
    bind("Aim", MethodArg(Ref<Object>(&gone)));
    Destroy(&gone);
    // Empties the handle stored as the last listener's argument. Aim still runs, with null, and
    // writes "aim none": a lost argument does not skip the call, unlike a lost target.
    world.Step();
    list.Invoke();
    EXPECT_EQ(target.got, (std::vector<std::string>{"pick", "pick 25", "pick 30", "pick x", "pick", "aim Flag",
                                                    "aim none", "aim none"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(EventList, AListenerWhoseTargetIsGoneIsSkipped) {
    test::World world;
    auto& target = GameObject::Create("t").AddComponent<Target>();
    EventList<> list;
    list.persistent.push_back({Ref<Object>(&target), "Hit", MethodArg{}, false});
    Destroy(&target.gameObject());
    // The object goes at the end of this frame and the reference target dangles from then on, so
    // nothing below may read through it.
    world.Step();
    list.Invoke();
    SUCCEED();
}

TEST(EventList, RunTimeListenersFollowTheEventRules) {
    EventList<int> list;
    std::vector<std::string> calls;
    // Captured by reference and read during Invoke, when second already holds the id assigned
    // further down.
    uint64_t second = 0, third = 0;
    const uint64_t first = list.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        list.RemoveListener(second);
        list.AddListener([&](int) { calls.push_back("added"); });
    });
    second = list.AddListener([&](int) { calls.push_back("second"); });
    third = list.AddListener([&](int) { calls.push_back("third"); });
    list.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third"}));

    // An id already removed stays dead, even once its place is reused.
    list.RemoveListener(first);
    const uint64_t reused = list.AddListener([&](int) { calls.push_back("reused"); });
    list.RemoveListener(first);
    list.RemoveListener(second);
    list.RemoveListener(0);
    calls.clear();
    list.Invoke(2);
    // "added" appears once: it was added by the first Invoke, and the handler that adds it has
    // been removed since.
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added", "reused"}));
    EXPECT_NE(reused, first);
    EXPECT_EQ(list.RuntimeCount(), 3u);
    list.RemoveListener(third);
    EXPECT_EQ(list.RuntimeCount(), 2u);
}

TEST(EventList, RemoveAllDuringAnInvokeSkipsTheRestButNotTheSceneBoundOnes) {
    test::World world;
    auto& target = GameObject::Create("t").AddComponent<Target>();
    EventList<> list;
    list.persistent.push_back({Ref<Object>(&target), "Hit", MethodArg{}, false});
    list.AddListener([&] {
        target.got.push_back("clears");
        // Drops the running handler as well as the one after it, so the second Invoke yields just
        // the bound "hit".
        list.RemoveAllListeners();
    });
    list.AddListener([&] { target.got.push_back("skipped"); });
    list.Invoke();
    list.Invoke();
    EXPECT_EQ(target.got, (std::vector<std::string>{"hit", "clears", "hit"}));
    EXPECT_EQ(list.RuntimeCount(), 0u);
    EXPECT_EQ(list.PersistentCount(), 1u);
}

TEST(RandomRanges, FollowThePlatformRules) {
    ScriptedRandom r;
    Random::SetSource(&r);
    // Pushed values serve as the draws, in order: 0 gives the low end of the range and 1 the high
    // end.
    r.Push(0.f);
    r.Push(1.f);
    EXPECT_EQ(Random::Range(2.f, 4.f), 2.f);
    EXPECT_EQ(Random::Range(2.f, 4.f), 4.f);   // both ends included
    r.Push(1.f);
    EXPECT_EQ(Random::Range(0, 3), 2);   // b excluded even at 1.0
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 1), 5);
    // 0.999 of the width 3 is 2.997, which drops to 2, and -3 + 2 gives -1.
    r.Push(0.999f);
    EXPECT_EQ(Random::Range(-3, 0), -1);
    // With a draw of 1, arithmetic like a + (b - a) can round past b; these pairs check that the
    // result stays between the ends. The second pair is reversed, hence the min and max of a and
    // b.
    for (auto [a, b] : {std::pair{-165.956f, 994.3696f}, std::pair{12.345f, 0.9f}, std::pair{0.1f, 0.3f}}) {
        r.Push(1.f);
        r.Push(0.f);
        float hi = Random::Range(a, b), lo = Random::Range(a, b);
        EXPECT_LE(std::max(hi, lo), std::max(a, b)) << a << " " << b;
        EXPECT_GE(std::min(hi, lo), std::min(a, b)) << a << " " << b;
    }
    // Has to happen before r goes out of scope, as the source was set by pointer.
    Random::SetSource(nullptr);
    for (int i = 0; i < 1000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
    }
}

TEST(Clocks, TimeSinceSceneLoadAndUtcTicks) {
    test::World world;
    world.clock.SetUtcTicks(UnixEpochTicks);
    world.StepFrames(10);
    EXPECT_NEAR(Time::time(), 0.2, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 0.2, 1e-6);
    EXPECT_EQ(Time::frameCount(), 10);
    // Ten default frames of 0.02 s make 0.2 s, which is 2,000,000 ticks of 100 ns.
    EXPECT_EQ(Time::UtcNowTicks(), UnixEpochTicks + 2'000'000);
    auto& next = world.runtime.ReplaceActiveScene("next", 1);
    world.runtime.GoLive(next);
    world.StepFrames(5);
    // 0.2 s had passed before the scene changed, so 0.1 shows that the count began again with the
    // new one.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.1, 1e-6);
}

}  // namespace
