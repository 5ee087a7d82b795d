/*
 * Drives coroutines through a simulated world and compares the order and frame of their steps with
 * a log kept on the component that made them. A test starts one or more routines on the fixture's
 * host, advances the world by frames or seconds, then reads the log and the count of running
 * routines. Starting runs the first step at once, so entries marked @0 come from before any frame.
 * Later tests separate the maker of a routine from its host and use global counters, which can
 * still be read after the maker is freed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "tests/support/World.h"

using namespace engine;

namespace {

class Host : public Behaviour {
    ENGINE_TYPE(Host, Behaviour)
public:
    std::vector<std::string> log;

    // Logs before it waits, so n entries mean the start plus n - 1 elapsed waits. It has no end of
    // its own and runs until stopped.
    Routine Ticker(std::string tag, float seconds) {
        for (;;) {
            log.push_back(tag);
            co_await WaitSeconds(seconds);
        }
    }
    Routine FrameCounter(std::string tag) {
        for (;;) {
            log.push_back(tag + "@" + std::to_string(Time::frameCount()));
            co_await NextFrame();
        }
    }
    Routine Once(std::string tag) {
        log.push_back(tag);
        co_return;
    }
    // The order matters: the stop comes before the new start, so it cancels the routines already
    // running, this one included, but not the one started after it.
    Routine StopsAllThenStartsAnother() {
        log.push_back("stopper step 1");
        StopAllCoroutines();
        StartCoroutine(FrameCounter("after"));
        log.push_back("stopper step 1 ends");
        co_await NextFrame();
        log.push_back("stopper resumed");   // must never happen
    }
    // Waits before it logs, unlike the other loops, so the start call itself leaves no entry.
    Routine FrameEnds(std::string tag) {
        for (;;) {
            co_await WaitEndOfFrame();
            log.push_back(tag + "@" + std::to_string(Time::frameCount()));
        }
    }
    Routine RealTimer() {
        co_await WaitRealSeconds(0.5f);
        log.push_back("real");
    }
    // Takes a pointer so the test can change the answer between frames. The flag must outlive the
    // wait, since the condition reads it again on each check.
    Routine Until(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until");
    }
    Routine ZeroWait() {
        log.push_back("zero 1@" + std::to_string(Time::frameCount()));
        co_await WaitSeconds(0);
        log.push_back("zero 2@" + std::to_string(Time::frameCount()));
    }
    // Reads held in its first step, so the test must assign held before starting it.
    Routine RestartsItself() {
        log.push_back("self");
        StartCoroutine(held);   // running: does nothing
        co_await NextFrame();
    }
    Routine Throws() {
        log.push_back("before");
        co_await NextFrame();
        throw std::runtime_error("boom");
    }

    // Keeps a routine beyond one start, so a test can start the same one again while it is
    // suspended, stopped or finished.
    Routine held;
};

struct RoutineTest : ::testing::Test {
    // Declared before host because members are initialised in that order and the object must be
    // created in an existing world. The world owns the host; the fixture only refers to it.
    test::World world;
    Host& host = GameObject::Create("host").AddComponent<Host>();
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
    host.StartCoroutine(host.Ticker("t", 1));
    EXPECT_EQ(host.log, (std::vector<std::string>{"t"}));
}

TEST_F(RoutineTest, ScaledWaitsStandStillWhileTheTimeScaleIsZero) {
    host.StartCoroutine(host.Ticker("t", 0.1f));
    world.StepFrames(5);   // 0.1 s
    EXPECT_EQ(host.log.size(), 2u);
    Time::timeScale(0);
    world.StepFrames(20);
    EXPECT_EQ(host.log.size(), 2u);
    Time::timeScale(1);
    world.StepFrames(5);
    EXPECT_EQ(host.log.size(), 3u);
}

// 0.5 s at 0.02 s a frame is 25 frames: after 24 only 0.48 s have passed, and the next frame
// completes the wait.
TEST_F(RoutineTest, RealWaitsRunWhileTheGameIsPaused) {
    Time::timeScale(0);
    host.StartCoroutine(host.RealTimer());
    world.StepFrames(24);
    EXPECT_TRUE(host.log.empty());
    world.StepFrames(1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"real"}));
}

TEST_F(RoutineTest, WaitsOfZeroResumeOnTheNextFrameNeverInTheSamePass) {
    world.Step();
    host.StartCoroutine(host.ZeroWait());
    world.Step();
    EXPECT_EQ(host.log, (std::vector<std::string>{"zero 1@1", "zero 2@2"}));
}

// Routine a is stopped after frame 2, so frames 3 and 4 log nothing. Routine b starts between
// frames 4 and 5 and first logs at the end of 5.
TEST_F(RoutineTest, EndOfFrameWaitsResumeAtEachFrameEndWhileNotStopped) {
    Routine first = host.StartCoroutine(host.FrameEnds("a"));
    world.StepFrames(2);
    host.StopCoroutine(first);
    world.StepFrames(2);
    host.StartCoroutine(host.FrameEnds("b"));
    world.StepFrames(2);
    EXPECT_EQ(host.log, (std::vector<std::string>{"a@1", "a@2", "b@5", "b@6"}));
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
    bool flag = false;
    host.StartCoroutine(host.Until(&flag));
    world.StepFrames(3);
    EXPECT_TRUE(host.log.empty());
    flag = true;
    world.Step();
    EXPECT_EQ(host.log, (std::vector<std::string>{"until"}));
}

TEST_F(RoutineTest, StopAllFromInsideARoutineFinishesItsStepAndNeverResumesIt) {
    host.StartCoroutine(host.FrameCounter("before"));
    host.StartCoroutine(host.StopsAllThenStartsAnother());
    world.StepFrames(2);
    EXPECT_EQ(host.log, (std::vector<std::string>{"before@0", "stopper step 1", "after@0", "stopper step 1 ends",
                                                  "after@1", "after@2"}));
}

TEST_F(RoutineTest, AHeldRoutineStartedWhileSuspendedGainsASecondDriver) {
    host.held = host.Ticker("check", 1);
    host.StartCoroutine(host.held);
    world.RunFor(0.5);
    host.StartCoroutine(host.held);   // resumes at once
    EXPECT_EQ(host.log.size(), 2u);
    world.RunFor(2.0);                // both drivers advance it: twice per second
    EXPECT_EQ(host.log.size(), 6u);
    EXPECT_EQ(host.RunningCoroutines(), 2);
}

TEST_F(RoutineTest, AHeldRoutineStoppedThenStartedResumesAfterItsLastWait) {
    host.held = host.Ticker("check", 1);
    host.StartCoroutine(host.held);
    host.StopAllCoroutines();
    world.RunFor(3);
    EXPECT_EQ(host.log.size(), 1u);
    // Stopping dropped the driver but kept the routine suspended at its wait. The new start goes
    // on from there and logs at once, without waiting out the second again.
    host.StartCoroutine(host.held);
    EXPECT_EQ(host.log.size(), 2u);
    EXPECT_EQ(host.RunningCoroutines(), 1);
}

TEST_F(RoutineTest, StartingARunningOrFinishedRoutineDoesNothing) {
    host.held = host.RestartsItself();
    host.StartCoroutine(host.held);
    EXPECT_EQ(host.log, (std::vector<std::string>{"self"}));
    // The first frame resumes the routine past its only wait and so finishes it.
    world.StepFrames(2);
    EXPECT_TRUE(host.held.Finished());
    host.StartCoroutine(host.held);
    EXPECT_EQ(host.log.size(), 1u);
    EXPECT_EQ(host.RunningCoroutines(), 0);
}

TEST_F(RoutineTest, StopOneCancelsOnlyThatRoutine) {
    Routine a = host.StartCoroutine(host.FrameCounter("a"));
    host.StartCoroutine(host.FrameCounter("b"));
    host.StopCoroutine(a);
    world.Step();
    EXPECT_EQ(host.log, (std::vector<std::string>{"a@0", "b@0", "b@1"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    host.StartCoroutine(host.FrameCounter("f"));
    // Disabling leaves the routine running, hence the second entry, f@1. Deactivating the object
    // cancels it, and activating it again doesn't bring it back.
    host.SetEnabled(false);
    world.Step();
    EXPECT_EQ(host.log.size(), 2u);
    host.gameObject().SetActive(false);
    host.gameObject().SetActive(true);
    world.StepFrames(2);
    EXPECT_EQ(host.log.size(), 2u);
    EXPECT_EQ(host.RunningCoroutines(), 0);
}

TEST_F(RoutineTest, ResumptionsRunInStartOrder) {
    host.StartCoroutine(host.FrameCounter("x"));
    auto& other = GameObject::Create("other").AddComponent<Host>();
    other.StartCoroutine(other.FrameCounter("y"));
    host.StartCoroutine(host.FrameCounter("z"));
    world.Step();
    EXPECT_EQ(host.log, (std::vector<std::string>{"x@0", "z@0", "x@1", "z@1"}));
    EXPECT_EQ(other.log, (std::vector<std::string>{"y@0", "y@1"}));
}

// The throw comes on the first frame, after a normal first step, so it surfaces inside the world's
// own stepping. It must be caught there, or StepFrames would throw into the test.
TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    LogCapture log;
    host.StartCoroutine(host.Throws());
    world.StepFrames(2);
    EXPECT_TRUE(log.Contains("A routine failed: boom"));
    EXPECT_EQ(host.RunningCoroutines(), 0);
}

TEST_F(RoutineTest, DestroyingTheHostEndsItsRoutines) {
    host.StartCoroutine(host.FrameCounter("f"));
    Destroy(&host.gameObject());
    world.StepFrames(3);
    // Checks the runtime's own list, since the host can no longer be asked once it is destroyed.
    EXPECT_TRUE(world.runtime.internals().drivers.empty());
}

// A routine made by one component and driven by another reads its maker: it must stop, on every
// host, when its maker goes; a free function's routine has no maker and runs on.
int madeSteps = 0;
int freeSteps = 0;

class Maker : public Behaviour {
    ENGINE_TYPE(Maker, Behaviour)
public:
    int seen = 0;
    Routine Count() {
        for (;;) {
            ++seen;   // reads its maker: freed memory once the maker is gone
            ++madeSteps;
            co_await NextFrame();
        }
    }
};

Routine FreeCount() {
    for (;;) {
        ++freeSteps;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, ARoutineStopsOnEveryHostWhenTheComponentThatMadeItGoes) {
    enum class Goes { Component, Object, ObjectWithSceneChange };
    for (Goes goes : {Goes::Component, Goes::Object, Goes::ObjectWithSceneChange}) {
        SCOPED_TRACE(static_cast<int>(goes));
        auto& other = GameObject::Create("other").AddComponent<Host>();
        // Keeps both hosts alive through the scene change, so in that round the maker alone goes
        // and a stopped routine can't be put down to a lost host.
        DontDestroyOnLoad(host.gameObject());
        DontDestroyOnLoad(other.gameObject());
        auto& maker = GameObject::Create("maker").AddComponent<Maker>();
        madeSteps = freeSteps = 0;
        host.StartCoroutine(maker.Count());
        Routine shared = maker.Count();
        host.StartCoroutine(shared);
        other.StartCoroutine(shared);   // a second driver of the same routine
        host.StartCoroutine(FreeCount());
        world.Step();
        // Three on host: one Count of its own, the shared one and the free function's. The shared
        // routine counts once more on other.
        ASSERT_EQ(host.RunningCoroutines(), 3);
        ASSERT_EQ(other.RunningCoroutines(), 1);

        if (goes == Goes::Component)
            Destroy(&maker);
        else if (goes == Goes::Object)
            Destroy(&maker.gameObject());
        else
            world.runtime.GoLive(world.runtime.ReplaceActiveScene("next", 1));
        world.Step();
        EXPECT_EQ(host.RunningCoroutines(), 1) << "only the free function's routine is left";
        EXPECT_EQ(other.RunningCoroutines(), 0);
        // Taken after the step that removes the maker, so steps made before it was gone don't
        // count against the check.
        const int made = madeSteps, free = freeSteps;
        world.StepFrames(3);
        EXPECT_EQ(madeSteps, made) << "never resumed once its maker is gone";
        EXPECT_EQ(freeSteps, free + 3);
        // The host is reused by the next round, which expects exactly three routines, so the free
        // one left running must be cleared.
        host.StopAllCoroutines();
        Destroy(&other.gameObject());
        world.Step();
    }
}

TEST_F(RoutineTest, AHeldRoutineWhoseMakerIsGoneNeverStarts) {
    auto& maker = GameObject::Create("maker").AddComponent<Maker>();
    Routine held = maker.Count();
    Destroy(&maker.gameObject());
    // Gives the destroy a frame to be carried out, so the start below meets a routine whose maker
    // is already gone.
    world.Step();
    madeSteps = 0;
    host.StartCoroutine(held);
    world.StepFrames(2);
    EXPECT_EQ(madeSteps, 0);
    EXPECT_EQ(host.RunningCoroutines(), 0);
}

}  // namespace
