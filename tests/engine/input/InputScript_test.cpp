/*
 * Writes small JSON input scripts to temporary files, loads them into the scripted input and steps
 * the world to see each action arrive in its frame. Keys, touches and tilt are read back through
 * Input, while the game's own actions go to a handler and waits are ended by a named condition or
 * by time. A script is taken whole or not at all: a malformed one gives a single error line and
 * queues nothing. Handlers and conditions are set before loading, because a wait's name is checked
 * as the script is read.
 */
#include "engine/input/InputScript.h"
#include "engine/data/DataFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "tests/support/World.h"

using namespace engine;

namespace {

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path is returned. A script of the same name is overwritten; the caller removes the file.
std::filesystem::path WriteScript(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / ("hunt-input-" + name + ".json");
    std::ofstream(path) << text;
    return path;
}

TEST(InputScript, QueuesKeysTouchesAndTiltInTime) {
    test::World world;
    auto& input = ScriptedInput::Get();
    auto path = WriteScript("good", R"([
        {"at": 0.05, "key": "escape", "hold": 0.04},
        {"at": 0.05, "touch": "down", "finger": 1, "position": [10, 20]},
        {"at": 0.2, "acceleration": [0, -1, 0]}
    ])");
    ASSERT_TRUE(LoadInputScript(path, input));
    // The entries at 0.05 s fall in the third frame, from 0.04 to 0.06 s, so the key must count as
    // newly down in just this one.
    world.StepFrames(3);   // 0.06 s
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    // The key is released at 0.05 + 0.04 = 0.09 s, and these frames run to 0.12 s.
    world.StepFrames(3);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // Eleven frames make 0.22 s, past the tilt's 0.2 s.
    world.StepFrames(5);
    EXPECT_EQ(Input::acceleration(), Vector3(0, -1, 0));
    std::filesystem::remove(path);
}

// The game's actions reach the handler with their values, the entry's line and their times; the
// back key is a press of escape; after a wait the times count from its end.
TEST(InputScript, HandsTheGameItsActionsInTimeAndWaitsBetween) {
    test::World world;   // frames of 0.02 s
    auto& input = ScriptedInput::Get();
    std::vector<std::string> seen;
    // Notes each action as text, so order, time, line and value are all checked by comparing
    // strings. Actions that carry no value show (0, 0).
    input.SetHandler([&](const InputAction& a) {
        seen.push_back(fmt::format("{} line {} ({:g}, {:g})", a.Describe(), a.line, a.value.x, a.value.y));
        return true;
    });
    bool ready = false;
    // Must come before the load: a wait on a name not yet added is refused as "not a condition".
    input.AddCondition("ready", [&] { return ready; });
    auto path = WriteScript("game", R"([
        {"at": 0.01, "press": "HUD/Catch"},
        {"at": 0.01, "move": [0.5, 1]},
        {"at": 0.03, "look": [10, -2]},
        {"at": 0.03, "aim": "animal"},
        {"at": 0.05, "back": true},
        {"at": 0.05, "wait": "ready", "timeout": 10},
        {"at": 0.04, "throttle": -0.5},
        {"at": 0.04, "wait": "time", "seconds": 0.1},
        {"at": 0.0, "button": "HUD/Fire", "hold": 0.02}
    ])");
    ASSERT_TRUE(LoadInputScript(path, input));
    world.StepFrames(3);   // 0.06 s
    EXPECT_EQ(seen, (std::vector<std::string>{"press HUD/Catch at 0.010 s line 2 (0, 0)", "move at 0.010 s line 3 (0.5, 1)",
                                              "look at 0.030 s line 4 (10, -2)", "aim at animal at 0.030 s line 5 (0, 0)"}));
    // The back entry is not among the four lines above: it arrives as a key and not through the
    // handler.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // Now at 0.16 s. The wait's own timeout is 10 s, so only `ready` can end it here.
    world.StepFrames(5);
    EXPECT_EQ(seen.size(), 4u);   // held by the wait
    ready = true;
    world.StepFrames(1);          // the wait ends at 0.18 s: the throttle falls at 0.22 s
    world.StepFrames(1);
    EXPECT_EQ(seen.size(), 4u);
    world.StepFrames(1);
    ASSERT_EQ(seen.size(), 5u);
    // rfind with position 0 asks whether the text starts with the given one, which leaves the last
    // digits of the time and the rest of the line open.
    EXPECT_EQ(seen[4].rfind("throttle at 0.2", 0), 0u) << seen[4];
    world.StepFrames(4);          // the pause of 0.1 s from 0.22 s
    EXPECT_EQ(seen.size(), 5u);
    world.StepFrames(1);          // 0.32 s: the hold, released a frame later
    EXPECT_EQ(seen.size(), 6u);
    world.StepFrames(1);
    // The hold starts at 0.32 s, when the pause ends, because its own time is 0.0; 0.02 s more
    // puts the release in the frame to 0.34 s.
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[5].rfind("hold HUD/Fire", 0), 0u) << seen[5];
    EXPECT_EQ(seen[6].rfind("release HUD/Fire", 0), 0u) << seen[6];
    EXPECT_TRUE(input.Done());
    EXPECT_FALSE(input.Failed());
    std::filesystem::remove(path);
}

// Keeps the example in step with the loader: a renamed field or a stricter check that breaks it
// shows here.
TEST(InputScript, TheExampleOfTheAssetsIsAValidScript) {
    test::World world;
    EXPECT_TRUE(LoadInputScript(engine::SourceFolder() / "assets/input/example.json", ScriptedInput::Get()));
}

// Every way an entry can be wrong is one error line naming the file, the entry and the field,
// and nothing of the script is queued.
TEST(InputScript, AMalformedScriptIsOneErrorLineAndQueuesNothing) {
    struct Case {
        const char* text;
        const char* line;   // after "<file>"
    };
    // Some numbers sit just past what a type holds. 4294967297 is 2^32 + 1 and would become finger
    // 1 if cut to 32 bits; 1e39 fits a double but not a float; 1e400 does not fit a double, so the
    // JSON itself is refused; 1e308 fits, but a start and a hold of that size add up to infinity,
    // and the hold is blamed. The press path with a quote and brackets inside it checks that
    // entries and lines are not counted from characters within a string.
    const Case cases[] = {
        {R"({"at": 1})", ": an input script is a JSON array of actions; the script is not used"},
        {"not json", " is not valid JSON"},
        {R"([1])", ": line 1, entry 0: must be an object, not a number; the script is not used"},
        {R"([{"at": 1}])", ": line 1, entry 0: needs one of \"key\""},
        {R"([{"key": "escape"}])", ": line 1, entry 0, \"at\": is missing; the script is not used"},
        {R"([{"at": "soon", "key": "escape"}])", ": line 1, entry 0, \"at\": must be a number of seconds, not a string"},
        {R"([{"at": -1, "key": "escape"}])", ": line 1, entry 0, \"at\": -1 is not a number of seconds of zero or more"},
        {R"([{"at": 1e400, "key": "escape"}])", " is not valid JSON"},
        {R"([{"at": 2, "key": "escape"}, {"at": 1, "key": "q"}])", ": line 1, entry 1, \"at\": 1 is before the previous entry's 2"},
        {R"([{"at": 1, "key": "escape"}, {"at": 2, "key": "no such key"}])",
         ": line 1, entry 1, \"key\": \"no such key\" is not a key name"},
        {R"([{"at": 1, "key": 27}])", ": line 1, entry 0, \"key\": must be a key name, not a number"},
        {R"([{"at": 1, "key": "escape", "hold": "x"}])", ": line 1, entry 0, \"hold\": must be a number of seconds, not a string"},
        {R"([{"at": 1, "key": "escape", "hold": -0.5}])", ": line 1, entry 0, \"hold\": -0.5 is not a number of seconds"},
        {R"([{"at": 1e308, "key": "escape", "hold": 1e308}])", ": line 1, entry 0, \"hold\": 1e+308 is not a number of seconds"},
        {R"([{"at": 1, "key": "escape", "hodl": 1}])", ": line 1, entry 0, \"hodl\": is not a field of a key action"},
        {R"([{"at": 1, "key": "escape", "touch": "down"}])", ": line 1, entry 0, \"touch\": is not a field of a key action"},
        {R"([{"at": 1, "touch": "sideways"}])", ": line 1, entry 0, \"touch\": \"sideways\" is not down, move, up or cancel"},
        {R"([{"at": 1, "touch": null}])", ": line 1, entry 0, \"touch\": must be down, move, up or cancel, not null"},
        {R"([{"at": 1, "touch": "down", "finger": "one"}])", ": line 1, entry 0, \"finger\": must be a whole number, not a string"},
        {R"([{"at": 1, "touch": "down", "finger": 1.5}])", ": line 1, entry 0, \"finger\": must be a whole number, not a number"},
        {R"([{"at": 1, "touch": "down", "finger": 4294967297}])",
         ": line 1, entry 0, \"finger\": 4294967297 is not a finger from 0 to 2147483647"},
        {R"([{"at": 1, "touch": "down", "finger": -1}])", ": line 1, entry 0, \"finger\": -1 is not a finger from 0 to 2147483647"},
        {R"([{"at": 1, "touch": "down", "position": [1]}])", ": line 1, entry 0, \"position\": must be [x, y]"},
        {R"([{"at": 1, "touch": "down", "position": [1, 1e39]}])", ": line 1, entry 0, \"position\": must be [x, y]"},
        {R"([{"at": 1, "acceleration": [0, "down", 0]}])", ": line 1, entry 0, \"acceleration\": must be [x, y, z]"},
        {R"([{"at": 1, "acceleration": {"y": -1}}])", ": line 1, entry 0, \"acceleration\": must be [x, y, z]"},
        // The entry's own line, however the file is laid out.
        {"[\n  {\"at\": 1, \"key\": \"escape\"},\n\n  {\"at\": 2,\n   \"key\": \"q\", \"hodl\": 1}\n]",
         ": line 4, entry 1, \"hodl\": is not a field of a key action"},
        {"[{\"at\": 1, \"press\": \"a\\\"],[{\"},\n 7]", ": line 2, entry 1: must be an object"},
        {R"([{"at": 1, "press": ""}])", ": line 1, entry 0, \"press\": must be an object path"},
        {R"([{"at": 1, "press": "HUD/Catch", "hold": 1}])", ": line 1, entry 0, \"hold\": is not a field of a press action"},
        {R"([{"at": 1, "button": "HUD/Fire", "hold": -1}])", ": line 1, entry 0, \"hold\": -1 is not a number of seconds"},
        {R"([{"at": 1, "move": [0, 2]}])", ": line 1, entry 0, \"move\": must be [x, z], each from -1 to 1"},
        {R"([{"at": 1, "look": 5}])", ": line 1, entry 0, \"look\": must be [x, y]"},
        {R"([{"at": 1, "aim": [1, 2], "steer": 1}])", ": line 1, entry 0, \"steer\": is not a field of an aim action"},
        {R"([{"at": 1, "throttle": 1.5}])", ": line 1, entry 0, \"throttle\": 1.5 is not a number from -1 to 1"},
        {R"([{"at": 1, "brake": "hard"}])", ": line 1, entry 0, \"brake\": must be a number from -1 to 1, not a string"},
        {R"([{"at": 1, "back": false}])", ": line 1, entry 0, \"back\": must be true, not a boolean"},
        {R"([{"at": 1, "wait": "the moon"}])", ": line 1, entry 0, \"wait\": \"the moon\" is not a condition (known: time, ready)"},
        {R"([{"at": 1, "wait": "ready"}])", ": line 1, entry 0, \"timeout\": is missing"},
        {R"([{"at": 1, "wait": "ready", "timeout": -3}])", ": line 1, entry 0, \"timeout\": -3 is not a number of seconds"},
        {R"([{"at": 1, "wait": "time", "timeout": 3}])", ": line 1, entry 0, \"timeout\": is not a field of a time wait action"},
        // Times after a wait count from its end: going back past the wait is no fault, within it is.
        {R"([{"at": 5, "wait": "ready", "timeout": 1}, {"at": 1, "key": "q"}, {"at": 0.5, "key": "q"}])",
         ": line 1, entry 2, \"at\": 0.5 is before the previous entry's 1"},
    };
    test::World world;
    LogCapture log;
    auto& input = ScriptedInput::Get();
    // The cases that wait on "ready" need it known, and the message for an unknown condition lists
    // it after the built-in "time".
    input.AddCondition("ready", [] { return true; });
    // Only the path is wanted here; each case then writes its own text over the file.
    auto path = WriteScript("bad", "");
    for (const Case& c : cases) {
        // A new stream for each case empties the file first, so nothing of a longer earlier text
        // remains, and closes it before the load reads it.
        std::ofstream(path) << c.text;
        log.Clear();
        EXPECT_FALSE(LoadInputScript(path, input)) << c.text;
        // Several cases have a good first entry and a bad later one, so this shows that the good
        // one was not queued either.
        EXPECT_EQ(input.Pending(), 0u) << c.text;
        // An ASSERT, because the next checks read the first line and need it to be there.
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error) << c.text;
        // Compares only the start, so a case may leave out the end of its message. The path comes
        // first in each line.
        EXPECT_EQ(log.Lines()[0].text.rfind(path.string() + c.line, 0), 0u)
            << c.text << "\n  got: " << log.Lines()[0].text;
    }
    std::filesystem::remove(path);
}

TEST(InputScript, AFolderOrAMissingFileIsSaidSo) {
    test::World world;
    LogCapture log;
    const auto folder = std::filesystem::temp_directory_path();
    EXPECT_FALSE(LoadInputScript(folder, ScriptedInput::Get()));
    EXPECT_TRUE(log.Contains(folder.string() + ": is a folder, not an input script"));
    log.Clear();
    // Only the number of error lines is fixed for a missing file, not the wording.
    EXPECT_FALSE(LoadInputScript(folder / "hunt-no-such-script.json", ScriptedInput::Get()));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(InputScript, AVeryDeepFileIsRefusedWithoutExhaustingTheStack) {
    test::World world;
    LogCapture log;
    // A million levels, far over the 512 named in the message. Reading that calls itself once a
    // level could run out of stack before it got to refuse, so the limit has to act during the
    // descent.
    auto path = WriteScript("deep", std::string(1'000'000, '[') + std::string(1'000'000, ']'));
    EXPECT_FALSE(LoadInputScript(path, ScriptedInput::Get()));
    EXPECT_TRUE(log.ContainsPart("nests deeper than 512 levels; nothing was loaded; the script is not used"));
    std::filesystem::remove(path);
}

}  // namespace
