#include "app/HuntApp.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <ostream>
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

namespace hunt::app {
namespace {

constexpr const char kNoScene[] = "hunt: cannot start from scene {}";
constexpr const char kSummary[] = "hunt: ran {} frames, {:.2f} s of game time, ending in scene '{}'{}";
// A time within this of a whole number of frames is that number: 0.1 s at 60 fps is 6 frames.
constexpr double kFrameEpsilon = 1e-6;

// The log of the run on the app's streams: the game's lines to `out` unless quiet, warnings and
// errors to `err` always.
class ConsoleLog {
public:
    ConsoleLog(std::ostream& out, std::ostream& err, bool quiet) : quiet(quiet) {
        engine::Log::SetConsole(false);   // the app owns the process's output
        sink = engine::Log::AddSink([this, &out, &err](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Info) {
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

void RunSimulated(engine::Runtime& runtime, engine::ManualClock& clock, const FramePlan& plan, double fps) {
    // Each frame ends at its own multiple of the frame time, so rounding never piles up.
    for (int64_t i = 1; i <= plan.wholeFrames && !runtime.QuitRequested(); ++i)
        runtime.Step(static_cast<double>(i) / fps - clock.RealSeconds());
    if (plan.lastFrame > 0 && !runtime.QuitRequested()) runtime.Step(plan.lastFrame);
}

void RunRealTime(engine::Runtime& runtime, const FramePlan& plan, double seconds, double fps) {
    engine::SystemClock wall;
    const double start = wall.RealSeconds();
    for (int64_t i = 1; i <= plan.Frames() && !runtime.QuitRequested(); ++i) {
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
    if (!o.assets.empty()) {
        engine::Resources::SetRoot(std::filesystem::path(o.assets) / "resources");
        if (!engine::SceneManager::LoadBuildList(std::filesystem::path(o.assets) / "build.json")) return kExitFailed;
    }
    if (!o.input.empty() && !engine::LoadInputScript(o.input, engine::ScriptedInput::Get())) return kExitUsage;
    if (!engine::SceneManager::LoadSceneNow(o.scene)) {
        engine::Log::Error(fmt::format(kNoScene, o.scene));
        return kExitFailed;
    }

    const FramePlan plan = PlanFrames(o.seconds, o.fps);
    if (o.realTime)
        RunRealTime(runtime, plan, o.seconds, o.fps);
    else
        RunSimulated(runtime, manual, plan, o.fps);

    log.ShowInfo();
    engine::Log::Info(fmt::format(kSummary, engine::Time::frameCount(), engine::Time::time(),
                                  engine::SceneManager::GetActiveScene().name,
                                  runtime.QuitRequested() ? " (the game quit)" : ""));
    return 0;
}

}  // namespace hunt::app
