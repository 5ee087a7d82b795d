#include "app/HuntApp.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <ostream>
#include <string>
#include <thread>

#include "app/HuntTally.h"
#include "app/LocalServices.h"
#include "app/RunConsole.h"
#include "app/Screenshots.h"
#include "app/ScriptBindings.h"
#include "app/StoryLog.h"
#include "engine/core/Echo.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/DataFiles.h"
#include "engine/data/Prefs.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputScript.h"
#include "game/GameTypes.h"
#include "game/services/remoteconfig/RemoteRunConfiguration.h"

namespace hunt::app {
namespace {

using engine::Echo;

constexpr const char kNoScene[] = "hunt: cannot start from scene {}";
constexpr const char kSummary[] = "hunt: ran {} frames, {:.2f} s of game time, ending in scene '{}'{}";
constexpr const char kSeed[] = "hunt: seed {}";
constexpr const char kBadPrefs[] = "{}: \"{}\" {}";
// A path the user gave is shown whole (escaped): cut, it would not say which file was meant.
constexpr size_t kPathLength = 4096;
// A time within this of a whole number of frames is that number: 0.1 s at 60 fps is 6 frames.
constexpr double kFrameEpsilon = 1e-6;

// The run goes on until its time is up, the game quits, a scene fails to load or the script is
// over (`scriptEnds`).
bool Ended(engine::Runtime& runtime, bool scriptEnds) {
    if (runtime.QuitRequested() || engine::SceneManager::FailedLoads() > 0) return true;
    if (!scriptEnds) return false;
    auto& input = engine::ScriptedInput::Get();
    return input.Failed() || input.Done();
}

void RunSimulated(engine::Runtime& runtime, engine::ManualClock& clock, const FramePlan& plan, double fps, bool scriptEnds) {
    // Each frame ends at its own multiple of the frame time, so rounding never piles up.
    for (int64_t i = 1; i <= plan.wholeFrames && !Ended(runtime, scriptEnds); ++i)
        runtime.Step(static_cast<double>(i) / fps - clock.RealSeconds());
    if (plan.lastFrame > 0 && !Ended(runtime, scriptEnds)) runtime.Step(plan.lastFrame);
}

void RunRealTime(engine::Runtime& runtime, const FramePlan& plan, double seconds, double fps, bool scriptEnds) {
    engine::SystemClock wall;
    const double start = wall.RealSeconds();
    for (int64_t i = 1; i <= plan.Frames() && !Ended(runtime, scriptEnds); ++i) {
        // Each frame runs when its time has passed, so it covers that time; sleeping paces the
        // frames instead of spinning.
        const double due = start + std::min(static_cast<double>(i) / fps, seconds);
        const double left = due - wall.RealSeconds();
        if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
        runtime.Frame();
    }
}

// Why the profile at `file` cannot be used, or empty. A damaged or read-only store can (the store
// moves a damaged one aside and keeps a read-only one's changes in memory); a folder, or a file
// that cannot be created, is a mistake in the option, not something to play on without saving.
std::string PrefsProblem(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return "is a folder, not a profile file";
    if (std::filesystem::exists(file, ec)) return {};
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) return fmt::format("cannot be created: {}", ec.message());
    }
    if (!std::ofstream(file, std::ios::app)) return "cannot be created";
    return {};
}

}  // namespace

FramePlan PlanFrames(double seconds, double fps) {
    FramePlan plan;
    const double frames = seconds * fps;
    plan.wholeFrames = static_cast<int64_t>(std::floor(frames + kFrameEpsilon));
    const double rest = seconds - static_cast<double>(plan.wholeFrames) / fps;
    if (rest * fps > kFrameEpsilon) plan.lastFrame = rest;
    return plan;
}

int RunApp(const AppOptions& o, std::ostream& out, std::ostream& err) {
    // The profile named by --prefs or HUNT_PREFS must be one that can be used.
    const char* envPrefs = std::getenv("HUNT_PREFS");
    if (!o.prefs.empty() || (envPrefs && *envPrefs)) {
        const std::filesystem::path file = o.prefs.empty() ? std::filesystem::path(envPrefs) : std::filesystem::path(o.prefs);
        if (const std::string problem = PrefsProblem(file); !problem.empty()) {
            err << fmt::format(kBadPrefs, o.prefs.empty() ? "HUNT_PREFS" : "--prefs", Echo(file.string(), kPathLength), problem) << '\n';
            return kExitUsage;
        }
    }
    ProcessState restore;
    ConsoleLog log(out, err, o.quiet);
    if (!o.prefs.empty()) {
        engine::Prefs::SetCurrent(engine::Prefs::Open(o.prefs));
        restore.ownPrefs = true;
    }
    LocalServices services(o.prefs.empty() ? engine::Prefs::DefaultPath() : std::filesystem::path(o.prefs));

    engine::ManualClock manual;
    engine::Runtime runtime(o.realTime ? nullptr : &manual);
    // A frame longer than the engine's cap (below 3 fps) still covers its whole time.
    runtime.maximumDeltaTime = std::max(runtime.maximumDeltaTime, static_cast<float>(1.0 / o.fps));
    hunt::RegisterAllTypes();
    hunt::ResetRunState();
    const uint32_t seed = o.seed ? *o.seed : std::random_device{}();
    engine::SeededRandom random(seed);
    engine::Random::SetSource(&random);
    struct RestoreRandom {
        ~RestoreRandom() { engine::Random::SetSource(nullptr); }
    } restoreRandom;
    if (!o.assets.empty()) {
        engine::Resources::SetRoot(std::filesystem::path(o.assets) / "resources");
        if (!engine::SceneManager::LoadBuildList(std::filesystem::path(o.assets) / "build.json")) return kExitFailed;
    }
    // The remote setup's configuration file: a broken one is the run's failure, not a silent default.
    if (!hunt::RemoteRunConfiguration::Instance().Load()) return kExitFailed;
    const bool scripted = !o.input.empty();
    if (scripted) {
        engine::ScriptedInput& input = engine::ScriptedInput::Get();
        BindScript(input);
        if (!engine::LoadInputScript(o.input, input, o.secondsGiven ? o.seconds : kScriptSeconds)) return kExitUsage;
    }
    HuntTally tally;
    tally.WatchWallet();
    StoryLog story;
    if (!engine::SceneManager::LoadSceneNow(o.scene)) {
        engine::Log::Error(fmt::format(kNoScene, o.scene));
        return kExitFailed;
    }

    Screenshots screenshots(o.screenshots);

    const bool scriptEnds = scripted && !o.secondsGiven;
    const double seconds = scriptEnds ? kScriptSeconds : o.seconds;
    const FramePlan plan = PlanFrames(seconds, o.fps);
    if (o.realTime)
        RunRealTime(runtime, plan, seconds, o.fps, scriptEnds);
    else
        RunSimulated(runtime, manual, plan, o.fps, scriptEnds);

    log.ShowInfo();
    engine::Log::Info(fmt::format(kSummary, engine::Time::frameCount(), engine::Time::time(),
                                  engine::SceneManager::GetActiveScene().name,
                                  runtime.QuitRequested() ? " (the game quit)" : ""));
    for (auto& line : tally.Lines()) engine::Log::Info(line);
    for (auto& line : story.SummaryLines()) engine::Log::Info(line);
    for (auto& line : services.SummaryLines()) engine::Log::Info(line);
    engine::Log::Info(fmt::format(kSeed, seed));
    // A scene that failed to load has had its line; the script is not blamed for what followed.
    if (engine::SceneManager::FailedLoads() > 0) return kExitFailed;
    if (scripted) {
        auto& input = engine::ScriptedInput::Get();
        input.FailUnfinished();
        if (input.Failed()) return kExitFailed;
    }
    if (!screenshots.AllWritten()) return kExitFailed;
    return 0;
}

}  // namespace hunt::app
