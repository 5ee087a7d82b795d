// The hunt tutorial scene played from a script, from a menu's launcher button: walk to the car,
// get in, drive to the unload place; the reward, the lent trap and the viewed flag in the saved
// profile afterwards, also when a first run was killed half way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "engine/data/Prefs.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/interface/tutorials/LentTraps.h"
#include "tests/support/HuntWorld.h"
#include "tests/support/SceneBuild.h"

#ifdef HUNT_BINARY
namespace {

namespace fs = std::filesystem;

// A menu of the test's own with the launcher behind a button.
constexpr const char* kMenu = R"({
  "name": "Menu",
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.7, 0]},
    {"name": "GameServices", "components": [{"type": "GameServicesInstance", "fields": {"autoConnect": true}}]},
    {"name": "SceneLoader", "components": [{"type": "SceneLoader"}]},
    {"name": "Menu", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
      {"name": "Tutorial", "id": "launcher", "components": [
        {"type": "RectTransform"}, {"type": "Image"},
        {"type": "InGameTutorialController", "fields": {"prefsTag": "hunt_tutorial", "tutorialScene": 2}},
        {"type": "Button", "fields": {"onClick": [
          {"target": {"ref": "launcher"}, "component": "InGameTutorialController", "method": "StartTutorial"}]}}
      ]}
    ]}
  ]
})";

constexpr const char* kFirstHalf = R"(
  {"at": 0.2, "press": "Menu/Tutorial"},
  {"at": 0.3, "wait": "in_hunt", "timeout": 20},
  {"at": 0.5, "aim": "car"},
  {"at": 0.6, "move": [0, 1]},
  {"at": 0.7, "wait": "car_near", "timeout": 40},
  {"at": 0.0, "move": [0, 0]},
  {"at": 0.2, "press": "HUD/FPSCanvas/Enter"},
  {"at": 0.3, "wait": "in_car", "timeout": 2})";

constexpr const char* kSecondHalf = R"(
  {"at": 1.0, "throttle": 1},
  {"at": 1.1, "wait": "tutorial_done", "timeout": 60},
  {"at": 0.0, "throttle": 0},
  {"at": 1.0, "wait": "time", "seconds": 1})";

class HuntTutorialScript : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              fmt::format("hunt-tutorial-{}-{}", getpid(), ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        fs::create_directories(build.Root() / "menu");
        std::ofstream(build.Root() / "menu" / "Menu.json") << kMenu;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string Script(const std::string& body) {
        const fs::path p = dir / "input.json";
        std::ofstream(p) << "[" << body << "\n]\n";
        return p.string();
    }
    // On the test's own build, or on the shipped one when `extra` names no --assets of its own.
    std::string Command(const std::string& script, const std::string& extra = "", bool shipped = false) const {
        const std::string assets = shipped ? "" : fmt::format("--assets '{}'", build.Root().string());
        // exec: the shell becomes the program, so a kill reaches the program itself
        return fmt::format("exec '{}' {} {} --prefs '{}' --seed 5 --input '{}' >'{}' 2>'{}'", HUNT_BINARY, extra, assets,
                           (dir / "prefs.db").string(), script, (dir / "out").string(), (dir / "err").string());
    }
    std::string Read(const char* name) const {
        std::ifstream in(dir / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Opens the saved profile as the next run would.
    template <class F>
    void WithProfile(F&& f) {
        test::HuntWorld world;
        engine::Prefs::SetCurrent(engine::Prefs::Open(dir / "prefs.db"));
        f();
        engine::Prefs::SetCurrent(nullptr);
    }
    void SetUpProfile() {
        WithProfile([] {
            hunt::PlayerInfo::SetTrapsCount(5);
            engine::Prefs::Current().SetString(hunt::PlayerMoney::MoneyKey(), hunt::PlayerMoney::Encode(500));
        });
    }

    test::SceneBuild build{{"menu/Menu", "scenes/Hunt", "scenes/HuntTutorial", "scenes/Preloader"}};
    fs::path dir;
};

TEST_F(HuntTutorialScript, PlaysToTheEndPaysOnceAndGivesTheTrapsBack) {
    SetUpProfile();
    const std::string script = Script(std::string(kFirstHalf) + "," + kSecondHalf);
    ASSERT_EQ(std::system(Command(script).c_str()), 0) << Read("err");
    const std::string out = Read("out");
    EXPECT_NE(out.find("Complete stage DriveToUnload"), std::string::npos) << out;
    WithProfile([] {
        EXPECT_EQ(engine::Prefs::Current().GetInt("hunt_tutorial", 0), 1);
        EXPECT_EQ(hunt::PlayerInfo::TrapsCount(), 5);
        EXPECT_FALSE(hunt::LentTraps::Lent());
        EXPECT_EQ(engine::Prefs::Current().GetString(hunt::PlayerMoney::MoneyKey(), ""), "3AUAAA==");
    });
}

TEST_F(HuntTutorialScript, ARunKilledHalfWayLosesNoTrapsWhenPlayedAgain) {
    SetUpProfile();
    // The first run, on the wall clock, is killed once the player sits in the car.
    const std::string first = Script(std::string(kFirstHalf) + R"(,
  {"at": 0.1, "wait": "time", "seconds": 1000})");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", Command(first, "--real-time").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    bool seated = false, killed = false;
    for (int i = 0; i < 600 && !seated; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (waitpid(pid, nullptr, WNOHANG) == pid) break;   // it ended by itself: nothing to kill
        seated = Read("out").find("Complete stage GetIn") != std::string::npos;
    }
    if (seated) {
        int status = 0;
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        killed = WIFSIGNALED(status);
    }
    ASSERT_TRUE(seated && killed) << Read("out") << Read("err");
    WithProfile([] {
        EXPECT_EQ(hunt::PlayerInfo::TrapsCount(), 1) << "one trap lent when the run died";
        EXPECT_EQ(engine::Prefs::Current().GetInt(hunt::LentTraps::BACKUP_KEY, 0), 5);
    });

    const std::string again = Script(std::string(kFirstHalf) + "," + kSecondHalf);
    ASSERT_EQ(std::system(Command(again).c_str()), 0) << Read("err");
    WithProfile([] {
        EXPECT_EQ(hunt::PlayerInfo::TrapsCount(), 5);
        EXPECT_FALSE(hunt::LentTraps::Lent());
        EXPECT_EQ(engine::Prefs::Current().GetInt("hunt_tutorial", 0), 1);
    });
}

// The shipped build: the menu's launcher plays the tutorial scene, whose end brings the player back
// to the menu, which then offers the tutorial no more.
TEST_F(HuntTutorialScript, TheShippedMenuLaunchesItAndItsEndComesBackToTheMenu) {
    std::string first = kFirstHalf;
    first.replace(first.find("Menu/Tutorial"), 13, "UI/Garage/Main/Tutorial");
    const std::string script = Script(first + R"(,
  {"at": 1.0, "throttle": 1},
  {"at": 1.1, "wait": "tutorial_done", "timeout": 60},
  {"at": 0.0, "throttle": 0},
  {"at": 0.0, "wait": "in_menu", "timeout": 10})");   // the run ends with the script: in the menu
    ASSERT_EQ(std::system(Command(script, "", true).c_str()), 0) << Read("err");
    const std::string out = Read("out");
    EXPECT_NE(out.find("ending in scene 'Garage'"), std::string::npos) << out;
    EXPECT_NE(out.find("hunt: money 0 before, 1000 after (+1000)"), std::string::npos) << out;
    WithProfile([] { EXPECT_EQ(engine::Prefs::Current().GetInt("hunt_tutorial", 0), 1); });

    // On the menu again the launcher's button is gone: a script pressing it fails there.
    const std::string again = Script(R"({"at": 0.2, "press": "UI/Garage/Main/Tutorial"})");
    EXPECT_NE(std::system(Command(again, "", true).c_str()), 0);
    EXPECT_NE(Read("err").find("no active button at \"UI/Garage/Main/Tutorial\""), std::string::npos) << Read("err");
}

}  // namespace
#endif
