// hunt: runs the game's build headless from its first scene and prints the game's log.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputScript.h"
#include "game/GameTypes.h"

namespace {

struct Options {
    double seconds = 10;
    bool realTime = false;
    double fps = 60;
    int scene = 0;
    std::string prefs;
    std::string assets;
    std::string input;
    bool quiet = false;
};

int Run(const Options& o) {
    if (!o.prefs.empty()) engine::Prefs::SetCurrent(engine::Prefs::Open(o.prefs));
    if (o.quiet) engine::Log::SetConsole(false);

    engine::ManualClock manual;
    engine::Runtime runtime(o.realTime ? nullptr : &manual);
    hunt::RegisterAllTypes();
    if (!o.assets.empty()) {
        engine::Resources::SetRoot(std::filesystem::path(o.assets) / "resources");
        if (!engine::SceneManager::LoadBuildList(std::filesystem::path(o.assets) / "build.json")) return 1;
    }
    if (!o.input.empty() && !engine::LoadInputScript(o.input, engine::ScriptedInput::Get())) return 1;
    if (!engine::SceneManager::LoadSceneNow(o.scene)) {
        engine::Log::Error(fmt::format("hunt: cannot start from scene {}", o.scene));
        return 1;
    }

    const double frame = 1.0 / o.fps;
    if (o.realTime) {
        engine::SystemClock wall;
        const double until = wall.RealSeconds() + o.seconds;
        while (!runtime.QuitRequested() && wall.RealSeconds() < until) {
            const double next = wall.RealSeconds() + frame;
            runtime.Frame();
            const double left = next - wall.RealSeconds();   // pace the frames instead of spinning
            if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
        }
    } else {
        runtime.RunFor(o.seconds, frame);
    }

    engine::Log::SetConsole(true);
    engine::Log::Info(fmt::format("hunt: ran {} frames, {:.2f} s of game time, ending in scene '{}'{}",
                                  engine::Time::frameCount(), engine::Time::time(),
                                  engine::SceneManager::GetActiveScene().name,
                                  runtime.QuitRequested() ? " (the game quit)" : ""));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"Runs the hunting game headless from the first scene of its build and prints the game's log.\n"
                 "Time is simulated unless --real-time is given; the run ends after --seconds or when the game quits."};
    app.add_option("-s,--seconds", o.seconds, "How long to run, in seconds of game time (default 10)")
        ->check(CLI::PositiveNumber);
    app.add_flag("--real-time", o.realTime, "Run on the wall clock instead of simulated time");
    app.add_option("--fps", o.fps, "Frames per second of simulated time (default 60)")->check(CLI::Range(1.0, 1000.0));
    app.add_option("--scene", o.scene, "Build index of the scene to start from (default 0)");
    app.add_option("--prefs", o.prefs,
                   "The saved profile's file (default: $HUNT_PREFS, else ~/.local/share/hunt/prefs.db)");
    app.add_option("--assets", o.assets, "The assets folder holding build.json and resources/ (default: the source tree's)");
    app.add_option("--input", o.input,
                   "A JSON file of timed input actions: keys, touches, tilt (see engine/input/InputScript.h)");
    app.add_flag("-q,--quiet", o.quiet, "Print only the closing summary");
    CLI11_PARSE(app, argc, argv);
    return Run(o);
}
