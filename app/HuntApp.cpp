#include "app/HuntApp.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <ostream>
#include <string>
#include <thread>

#include "app/HuntTally.h"
#include "app/ScriptBindings.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputScript.h"
#include "game/GameTypes.h"
#include "game/services/remoteconfig/RemoteRunConfiguration.h"

namespace hunt::app {
namespace {

constexpr const char kNoScene[] = "hunt: cannot start from scene {}";
constexpr const char kSummary[] = "hunt: ran {} frames, {:.2f} s of game time, ending in scene '{}'{}";
constexpr const char kSeed[] = "hunt: seed {}";
constexpr const char kScriptFailed[] = "hunt: the input script failed";
// A time within this of a whole number of frames is that number: 0.1 s at 60 fps is 6 frames.
constexpr double kFrameEpsilon = 1e-6;

// The log of the run on the app's streams: the game's lines to `out` unless quiet, warnings and
// errors to `err` always.
class ConsoleLog {
public:
    ConsoleLog(std::ostream& out, std::ostream& err, bool quiet) : quiet(quiet) {
        engine::Log::SetConsole(false);   // the app owns the process's output
        sink = engine::Log::AddSink([this, &out, &err](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Info || level == engine::LogLevel::Debug) {
                if (!this->quiet) out << line << '\n' << std::flush;
            } else {
                err << (level == engine::LogLevel::Error ? "error: " : "warning: ") << line << '\n' << std::flush;
            }
        });
    }
    ~ConsoleLog() { engine::Log::RemoveSink(sink); }
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

    void ShowInfo() { quiet = false; }

private:
    bool quiet;
    int sink = 0;
};

// The run goes on until its time is up, the game quits or the script is over (`scriptEnds`).
bool Ended(engine::Runtime& runtime, bool scriptEnds) {
    if (runtime.QuitRequested()) return true;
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
    ConsoleLog log(out, err, o.quiet);
    if (!o.prefs.empty()) engine::Prefs::SetCurrent(engine::Prefs::Open(o.prefs));

    engine::ManualClock manual;
    engine::Runtime runtime(o.realTime ? nullptr : &manual);
    // A frame longer than the engine's cap (below 3 fps) still covers its whole time.
    runtime.maximumDeltaTime = std::max(runtime.maximumDeltaTime, static_cast<float>(1.0 / o.fps));
    hunt::RegisterAllTypes();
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
        if (!engine::LoadInputScript(o.input, input)) return kExitUsage;
    }
    HuntTally tally;
    tally.WatchWallet();
    if (!engine::SceneManager::LoadSceneNow(o.scene)) {
        engine::Log::Error(fmt::format(kNoScene, o.scene));
        return kExitFailed;
    }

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
    engine::Log::Info(fmt::format(kSeed, seed));
    if (scripted && engine::ScriptedInput::Get().Failed()) {
        engine::Log::Error(kScriptFailed);
        return kExitFailed;
    }
    return 0;
}

}  // namespace hunt::app
