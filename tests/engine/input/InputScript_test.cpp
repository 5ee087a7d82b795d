#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/input/Input.h"
#include "tests/support/World.h"

using namespace engine;

namespace {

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
    world.StepFrames(3);   // 0.06 s
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    world.StepFrames(3);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    world.StepFrames(5);
    EXPECT_EQ(Input::acceleration(), Vector3(0, -1, 0));
    std::filesystem::remove(path);
}

TEST(InputScript, AMalformedScriptIsLoggedAndQueuesNothing) {
    test::World world;
    LogCapture log;
    auto& input = ScriptedInput::Get();
    const char* scripts[] = {
        R"({"at": 1})",
        R"([{"at": 1, "key": "escape"}, {"at": 2, "key": "no such key"}])",
        R"([{"key": "escape"}])",
        R"([{"at": 1, "touch": "sideways"}])",
        R"([{"at": 1, "touch": "down", "position": [1]}])",
        R"([{"at": 1}])",
        "not json",
    };
    for (const char* text : scripts) {
        auto path = WriteScript("bad", text);
        log.Clear();
        EXPECT_FALSE(LoadInputScript(path, input)) << text;
        EXPECT_EQ(input.Pending(), 0u) << text;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << text;
        std::filesystem::remove(path);
    }
}

}  // namespace
