// A script waits for the start-up scene to hand over to the menu, however long it takes; one that
// never does is a script not played out, saying what it waited for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/AppOptions.h"
#include "app/HuntApp.h"
#include "engine/data/Prefs.h"
#include "tests/support/SceneBuild.h"
#include "tests/support/ShippedBuild.h"

namespace {

// A start-up scene of the test's own: the remote setup, and a loader of the menu after `seconds`
// (none: it never hands over).
std::string StartScene(const char* seconds) {
    std::string loader = seconds ? std::string(R"(,
    {"name": "SceneLoader", "id": "loader", "components": [
      {"type": "SceneLoader"},
      {"type": "TimedEvents", "fields": {"duration": )") + seconds + R"(, "onFinish": [
        {"target": {"ref": "loader"}, "component": "SceneLoader", "method": "LoadSceneBehaviourSync", "arg": 1}]}}]})"
                                 : std::string();
    return R"({"name": "Start", "objects": [
    {"name": "Main Camera", "tag": "MainCamera"},
    {"name": "RemoteSetup", "components": [{"type": "RemoteSetup", "fields": {"isControllingLoading": false}}]})" +
           loader + "]}";
}

struct Outcome {
    int code = -1;
    std::string out, err;
};

Outcome Play(const char* seconds, const std::string& script, const char* runSeconds = nullptr) {
    std::vector<std::string> scenes = test::ShippedScenes();
    scenes[test::kStartScene] = "start/Start";
    test::SceneBuild build(scenes);
    std::filesystem::create_directories(build.Root() / "start");
    std::ofstream(build.Root() / "start" / "Start.json") << StartScene(seconds);
    std::ofstream(build.Root() / "script.json") << script;
    hunt::app::AppOptions o;
    o.assets = build.Root().string();
    o.input = (build.Root() / "script.json").string();
    o.prefs = (build.Root() / "prefs.db").string();
    o.seed = 2;
    o.quiet = true;
    if (runSeconds) {
        o.seconds = std::stod(runSeconds);
        o.secondsGiven = true;
    }
    std::ostringstream out, err;
    Outcome r;
    r.code = hunt::app::RunApp(o, out, err);
    engine::Prefs::SetCurrent(nullptr);
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST(StartHandOver, AScriptWaitsForTheStartUpSceneToHandOverToTheMenu) {
    const std::string script = R"([
      {"at": 0.1, "press": "UI/Garage/Main/Hunt"},
      {"at": 0.2, "wait": "in_hunt", "timeout": 10}])";
    const Outcome slow = Play("3", script);
    EXPECT_EQ(slow.code, 0) << slow.err;
    EXPECT_NE(slow.out.find("ending in scene 'Hunt'"), std::string::npos) << slow.out;

    const Outcome never = Play(nullptr, "[\n  {\"at\": 0.1, \"press\": \"UI/Garage/Main/Hunt\"}\n]", "2");
    EXPECT_EQ(never.code, 1);
    EXPECT_NE(never.err.find("line 2: the run ended before the script was played out, at press UI/Garage/Main/Hunt at 0.100 s "
                             "(waiting for the start-up scene to hand over)"),
              std::string::npos)
        << never.err;
    EXPECT_NE(never.out.find("ending in scene 'Start'"), std::string::npos) << never.out;
}

}  // namespace
