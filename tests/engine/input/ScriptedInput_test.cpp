#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/World.h"

using namespace engine;

namespace {

// Writes what a frame step sees of one key and of the touches, one entry per frame.
class InputProbe : public Behaviour {
    ENGINE_TYPE(InputProbe, Behaviour)
public:
    KeyCode key = KeyCode::Escape;
    std::vector<std::string> keyFrames;     // "down+held", "held", "up", "-"
    std::vector<std::string> touchFrames;   // "3:Began@(100,100)d(0,0) ..." per frame

protected:
    // Joins what is true with a plus sign, so the frame of a press gives "down+held" and that of a
    // release just "up". A frame with nothing still adds "-", which keeps entry n - 1 the record
    // of frame n.
    void Update() override {
        std::string k;
        if (Input::GetKeyDown(key)) k += "down";
        if (Input::GetKeyUp(key)) k += k.empty() ? "up" : "+up";
        if (Input::GetKey(key)) k += k.empty() ? "held" : "+held";
        keyFrames.push_back(k.empty() ? "-" : k);

        // Indexed by the value of touch.phase, so the names must stay in the order of the enum.
        static const char* phases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        std::string t;
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch touch = Input::GetTouch(i);
            if (!t.empty()) t += " ";
            // The casts cut fractions off, so the tests use whole coordinates to get exact text.
            t += std::to_string(touch.fingerId) + ":" + phases[static_cast<int>(touch.phase)] + "@(" +
                 std::to_string(static_cast<int>(touch.position.x)) + "," +
                 std::to_string(static_cast<int>(touch.position.y)) + ")d(" +
                 std::to_string(static_cast<int>(touch.deltaPosition.x)) + "," +
                 std::to_string(static_cast<int>(touch.deltaPosition.y)) + ")";
        }
        touchFrames.push_back(t.empty() ? "-" : t);
    }
};

// Members are built in the order they are declared: the world must come first, since the script is
// fetched and the probe created with it in place.
class ScriptedInputTest : public ::testing::Test {
protected:
    test::World world;   // frames of 0.02 s: frame n ends at n * 0.02 s
    ScriptedInput& script = ScriptedInput::Get();
    InputProbe& probe = GameObject::Create("probe").AddComponent<InputProbe>();
};

// The press at 0.01 s falls in frame 1 and the release at 0.05 s in frame 3, which spans 0.04 to
// 0.06 s. Held is already false in the frame of the release.
TEST_F(ScriptedInputTest, AKeyDownAndUpLastExactlyOneFrame) {
    script.KeyDown(0.01, KeyCode::Escape);
    script.KeyUp(0.05, KeyCode::Escape);
    world.StepFrames(5);
    EXPECT_EQ(probe.keyFrames, (std::vector<std::string>{"down+held", "held", "up", "-", "-"}));
    EXPECT_EQ(script.Pending(), 0u);
}

// Frame 1 takes the first down, and its up waits for frame 2. The second press is due in frame 2
// as well, so its down moves on to frame 3 and its up to frame 4.
TEST_F(ScriptedInputTest, APressWithinOneFrameIsSeenDownThenUp) {
    probe.key = KeyCode::Q;
    script.KeyPress(0.005, KeyCode::Q);   // down and up at once
    script.KeyPress(0.03, KeyCode::Q, 0.001);   // again, in the very frame of the first release
    world.StepFrames(5);
    EXPECT_EQ(probe.keyFrames, (std::vector<std::string>{"down+held", "up", "down+held", "up", "-"}));
    EXPECT_TRUE(Input::GetKey("q") == false);
}

TEST_F(ScriptedInputTest, KeysAreReadByNameAndTheScriptRunsOnWhilePaused) {
    // Scaled time stands still at 0, so the action at 0.01 s can only come due by a clock that the
    // scale does not touch.
    Time::timeScale(0);
    script.KeyDown(0.01, KeyCode::RightArrow);
    world.Step();
    EXPECT_TRUE(Input::GetKey("right"));
    EXPECT_TRUE(Input::GetKeyDown("RightArrow"));
    EXPECT_FALSE(Input::GetKey("left"));
    LogCapture log;
    EXPECT_FALSE(Input::GetKey("jump"));
    EXPECT_TRUE(log.Contains("Input: there is no key named 'jump'"));
}

TEST_F(ScriptedInputTest, TouchPhasesFollowTheScriptFrameByFrame) {
    script.TouchDown(0.01, 3, {100, 100});
    script.TouchMove(0.015, 3, {104, 100});    // same frame as the down: seen as a move next frame
    script.TouchDown(0.03, 7, {500, 200});
    // Deltas are measured from the position of the frame before: from (104,100) to (110,90) gives
    // d(6,-10). Finger 7 has no action in this frame and turns Stationary.
    script.TouchMove(0.05, 3, {110, 90});
    script.TouchUp(0.07, 3, {110, 90});
    script.TouchCancel(0.09, 7);
    world.StepFrames(6);
    const std::vector<std::string> expected = {
        "3:Began@(100,100)d(0,0)",
        "3:Moved@(104,100)d(4,0) 7:Began@(500,200)d(0,0)",
        "3:Moved@(110,90)d(6,-10) 7:Stationary@(500,200)d(0,0)",
        "3:Ended@(110,90)d(0,0) 7:Stationary@(500,200)d(0,0)",
        "7:Canceled@(500,200)d(0,0)",
        "-",
    };
    EXPECT_EQ(probe.touchFrames, expected);
}

// All three actions are due in frame 1, yet each takes a frame of its own; run together, they
// would hide the first touch from the probe.
TEST_F(ScriptedInputTest, AFingerLiftedInTheFrameItWentDownEndsTheFrameAfter) {
    script.TouchDown(0.001, 1, {10, 10});
    script.TouchUp(0.002, 1, {10, 10});
    script.TouchDown(0.003, 1, {20, 20});   // the same finger again: waits behind its release
    world.StepFrames(4);
    EXPECT_EQ(probe.touchFrames, (std::vector<std::string>{"1:Began@(10,10)d(0,0)", "1:Ended@(10,10)d(0,0)",
                                                           "1:Began@(20,20)d(0,0)", "1:Stationary@(20,20)d(0,0)"}));
}

TEST_F(ScriptedInputTest, ActionsAddedWhileTheScriptRunsKeepTheirOrderBehindHeldOnes) {
    // The added 0.001 keeps each time clear of a frame edge. The last, 0.181, falls in frame 10,
    // so after ten frames all of these are spent and just the release is pending.
    for (int i = 0; i < 10; ++i) script.SetAcceleration(0.02 * i + 0.001, {0, 0, float(i)});   // one a frame
    script.TouchDown(0.181, 2, {1, 1});
    script.TouchUp(0.182, 2, {1, 1});   // held a frame behind its down
    world.StepFrames(10);
    EXPECT_EQ(script.Pending(), 1u);
    // Its time has already passed, like that of the waiting release, so order alone decides: the
    // release runs in frame 11 and this down in frame 12.
    script.TouchDown(0.195, 2, {5, 5});   // behind the held release, however the spent ones are dropped
    script.KeyPress(0.25, KeyCode::Q);
    // The waiting release, the new down, and two for the key press, which counts as a down and an
    // up.
    EXPECT_EQ(script.Pending(), 4u);
    world.StepFrames(4);
    EXPECT_EQ(script.Pending(), 0u);
    const std::vector<std::string> tail(probe.touchFrames.end() - 5, probe.touchFrames.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"2:Began@(1,1)d(0,0)", "2:Ended@(1,1)d(0,0)", "2:Began@(5,5)d(0,0)",
                                              "2:Stationary@(5,5)d(0,0)", "2:Stationary@(5,5)d(0,0)"}));
}

// Many presses of one key at one time play out one edge a frame, in order, while another key's
// actions at that time are not held back by them.
TEST_F(ScriptedInputTest, ManyPressesOfOneKeyAtOneTimeTakeAnEdgeAFrameInOrder) {
    for (int i = 0; i < 3; ++i) script.KeyPress(0.01, KeyCode::Escape);
    script.KeyDown(0.01, KeyCode::Space);
    world.StepFrames(7);
    EXPECT_EQ(probe.keyFrames, (std::vector<std::string>{"down+held", "up", "down+held", "up", "down+held", "up", "-"}));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(ScriptedInputTest, ActionsThatDoNotFitAreLoggedAndSkipped) {
    LogCapture log;
    script.TouchUp(0.01, 4, {0, 0});
    script.KeyUp(0.01, KeyCode::E);
    script.KeyDown(0.03, KeyCode::Escape);
    world.StepFrames(2);
    EXPECT_TRUE(log.Contains("Scripted input touch up 4 at 0.010 s does not fit the current input and is skipped"));
    EXPECT_TRUE(log.Contains("Scripted input key up E at 0.010 s does not fit the current input and is skipped"));
    EXPECT_EQ(probe.keyFrames.back(), "down+held") << "later actions still run";

    // An index past the last touch gives a Touch with fingerId -1 and a log line.
    Touch none = Input::GetTouch(0);
    EXPECT_EQ(none.fingerId, -1);
    EXPECT_TRUE(log.Contains("Input.GetTouch: there is no touch 0 (touch count 0)"));
}

TEST_F(ScriptedInputTest, AccelerationAndMouseFollowTheScript) {
    script.SetAcceleration(0.03, {0.4f, -0.2f, -0.9f});
    script.MouseMove(0.03, {300, 400});
    world.Step();
    EXPECT_EQ(Input::acceleration(), (Vector3{0, 0, 0}));
    world.Step();
    EXPECT_EQ(Input::acceleration(), (Vector3{0.4f, -0.2f, -0.9f}));
    EXPECT_EQ(Input::mousePosition(), (Vector3{300, 400, 0}));
    // Added after two frames, at 0.04 s, and due in frame 3. Mouse buttons are keys to the script:
    // Mouse0 is what GetMouseButton(0) reads.
    script.KeyDown(0.05, KeyCode::Mouse0);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST(ScriptedInputHook, KeepsTheInputStepThatWasThereBefore) {
    test::World world;
    int before = 0;
    // Set before the script is first used in this world; both must then run, this step counting 2
    // calls in 2 frames while the key still arrives.
    world.runtime.sampleInput = [&] { before++; };
    ScriptedInput::Get().KeyDown(0, KeyCode::Space);
    world.StepFrames(2);
    EXPECT_EQ(before, 2);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
}

// No script is fetched here, so no source feeds Input, and these queries fall back to zero or
// false.
TEST(InputWithoutASource, ReadsNothing) {
    test::World world;
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::acceleration(), (Vector3{0, 0, 0}));
}

}  // namespace

namespace {
// Builds a step for the handler; line is the step's line in the script's file, which the error
// messages quote.
InputAction Game(double at, InputAction::Kind kind, std::string text, int line) {
    InputAction a(at, kind);
    a.text = std::move(text);
    a.line = line;
    return a;
}
// For a wait, the text is the name of the condition and timeout the longest wait in seconds.
InputAction WaitStep(double at, std::string condition, double timeout, int line) {
    InputAction a = Game(at, InputAction::Kind::Wait, std::move(condition), line);
    a.timeout = timeout;
    return a;
}
}  // namespace

// The game's actions go to the handler in time order; a wait holds every later action, which
// then runs as much later as the wait lasted; a hold lasts at least the frame it began in.
TEST_F(ScriptedInputTest, AWaitHoldsTheRestOfTheScriptUntilItsConditionHolds) {
    std::vector<std::string> seen;
    script.SetHandler([&](const InputAction& a) {
        seen.push_back(a.Describe());
        return true;
    });
    bool ready = false;
    script.AddCondition("ready", [&] { return ready; });
    script.Add(Game(0.01, InputAction::Kind::HoldDown, "HUD/Fire", 1));
    script.Add(Game(0.01, InputAction::Kind::HoldUp, "HUD/Fire", 1));
    script.Add(WaitStep(0.03, "ready", 1, 2));
    script.Add(Game(0.05, InputAction::Kind::Press, "HUD/Catch", 3));   // 0.02 s after the wait
    world.StepFrames(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"hold HUD/Fire at 0.010 s", "release HUD/Fire at 0.010 s"}));
    EXPECT_FALSE(script.Done());
    ready = true;   // seen at the start of frame 6 (0.12 s): the press falls 0.02 s later
    world.StepFrames(1);
    EXPECT_EQ(seen.size(), 2u);
    world.StepFrames(1);
    ASSERT_EQ(seen.size(), 3u);
    // Compares the start only, since the description goes on with a time.
    EXPECT_EQ(seen[2].rfind("press HUD/Catch", 0), 0u) << seen[2];
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(script.Failed());
}

// A wait never met, a game action that fails, or one with no handler: one error line naming the
// script's file and the step's line, and nothing after it runs.
TEST(ScriptedInputSteps, AFailedStepStopsTheScriptWithItsLine) {
    struct Case {
        std::vector<InputAction> steps;
        std::string line;
    };
    const std::vector<Case> cases = {
        {{WaitStep(0.01, "never", 0.05, 7), Game(0.02, InputAction::Kind::Press, "A", 8)},
         "demo.json: line 7: the wait for \"never\" was not met within 0.05 s; the script stops"},
        {{Game(0.01, InputAction::Kind::Press, "missing", 4), Game(0.02, InputAction::Kind::Press, "A", 5)},
         "demo.json: line 4: press missing at 0.010 s did not succeed; the script stops"},
    };
    for (const Case& c : cases) {
        test::World w;
        LogCapture log;
        ScriptedInput& s = ScriptedInput::Get();
        s.SetSource("demo.json");
        std::vector<std::string> pressed;
        s.SetHandler([&](const InputAction& a) {
            pressed.push_back(a.text);
            return a.text != "missing";
        });
        s.AddCondition("never", [] { return false; });
        for (auto& a : c.steps) s.Add(a);
        // Ten frames are 0.2 s, long enough for the 0.05 s wait to run out and for the later step
        // to have run if the script had not stopped.
        w.StepFrames(10);
        EXPECT_TRUE(s.Failed()) << c.line;
        EXPECT_EQ(std::count(pressed.begin(), pressed.end(), "A"), 0) << c.line;
        ASSERT_EQ(log.Lines().size(), 1u) << c.line;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].text, c.line);
    }
}

namespace {

// An action whose target is not there yet is tried again each frame, and every later action
// waits behind it and keeps its distance to it; a script the run leaves unfinished is one line
// naming where it stopped and why.
TEST(ScriptedInputSteps, AnActionNotReadyHoldsTheRestAndAnUnfinishedScriptSaysWhere) {
    test::World w;
    LogCapture log;
    ScriptedInput& s = ScriptedInput::Get();
    s.SetSource("demo.json");
    bool ready = false;
    std::vector<std::string> seen;
    s.SetHandler([&](const InputAction& a) -> ActionResult {
        if (a.text == "later" || ready) {
            seen.push_back(fmt::format("{} {}", a.text, Time::frameCount()));
            return true;
        }
        return ActionResult::NotYet("no scene");
    });
    s.AddCondition("never", [] { return false; });
    s.Add(Game(0.01, InputAction::Kind::Press, "first", 3));
    s.Add(Game(0.03, InputAction::Kind::Press, "later", 4));   // a frame after the first
    s.Add(WaitStep(0.05, "never", 1, 5));
    w.StepFrames(4);
    EXPECT_TRUE(seen.empty());
    ready = true;
    w.StepFrames(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"first 5", "later 6"}));
    EXPECT_FALSE(s.Failed());

    s.FailUnfinished();
    EXPECT_TRUE(s.Failed());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "demo.json: line 5: the run ended before the script was played out, at wait for never at 0.130 s; the script stops");
}

// Behind a shut gate nothing plays; once it opens, what fell due plays at once and the rest keeps
// its distance. A run that ends first says what the script waited for.
TEST(ScriptedInputSteps, NothingPlaysBeforeTheGateOpensAndTheRestKeepsItsDistance) {
    LogCapture log;
    {
        test::World w;
        ScriptedInput& s = ScriptedInput::Get();
        s.SetSource("demo.json");
        bool open = false;
        std::vector<std::string> seen;
        s.SetHandler([&](const InputAction& a) -> ActionResult {
            seen.push_back(fmt::format("{} {}", a.text, Time::frameCount()));
            return true;
        });
        s.SetStartGate([&] { return open; }, "the start-up");
        s.Add(Game(0.03, InputAction::Kind::Press, "first", 3));
        s.Add(Game(0.07, InputAction::Kind::Press, "later", 4));   // two frames after the first
        w.StepFrames(5);
        EXPECT_TRUE(seen.empty());
        open = true;
        w.StepFrames(6);
        EXPECT_EQ(seen, (std::vector<std::string>{"first 6", "later 8"}));
        EXPECT_TRUE(s.Done());
    }
    test::World again;
    ScriptedInput& shut = ScriptedInput::Get();
    shut.SetSource("demo.json");
    shut.SetStartGate([] { return false; }, "the start-up");
    shut.Add(Game(0.01, InputAction::Kind::Press, "first", 3));
    again.StepFrames(3);
    shut.FailUnfinished();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "demo.json: line 3: the run ended before the script was played out, at press first at 0.010 s (the start-up); the script stops");
}

}  // namespace
