// Screenshots of the shipped hunt: what one costs at a small and a full-HD screen, and that a frame
// without a request costs what it did before captures existed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "bench/BenchRatio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/data/Prefs.h"
#include "engine/data/SceneManager.h"
#include "engine/present/ScreenCapture.h"
#include "engine/present/Screen.h"
#include "game/GameTypes.h"
#include "tests/support/AllocationCount.h"

namespace {

constexpr int kHuntScene = 3;   // the build's hunt, after the start scene, the menu and the tutorial
constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 20000;   // the ratio below names the benchmarks with it   
constexpr double kGoal = 1.02;

struct Hunt {
    engine::ManualClock clock;
    engine::SeededRandom random{7};
    std::unique_ptr<engine::Runtime> runtime;
    bool ok = false;

    Hunt() {
        runtime = std::make_unique<engine::Runtime>(&clock);
        engine::Random::SetSource(&random);
        engine::Prefs::SetCurrent(engine::Prefs::OpenInMemory());
        hunt::RegisterAllTypes();
        ok = engine::SceneManager::LoadBuildList() && engine::SceneManager::LoadSceneNow(kHuntScene);
        if (ok) runtime->RunFor(1, kFrame);
    }
    ~Hunt() {
        runtime.reset();
        engine::Random::SetSource(nullptr);
        engine::Prefs::SetCurrent(nullptr);
        engine::Screen::Reset();
    }
};

std::string TempPicture() {
    return (std::filesystem::temp_directory_path() / fmt::format("screen-capture-bench-{}.png", getpid())).string();
}

// A frame of the hunt that captures the screen at its end, file written.
void CaptureHunt(benchmark::State& state) {
    Hunt hunt;
    if (!hunt.ok) return state.SkipWithError("the hunt scene did not load");
    engine::Screen::SetResolution(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::string file = TempPicture();
    bool written = true;
    for (auto _ : state) {
        engine::ScreenCapture::CaptureScreenshot(file, [&](const engine::ScreenshotResult& r) { written &= r.written; });
        hunt.runtime->Step(kFrame);
    }
    if (!written) state.SkipWithError("a capture was not written");
    std::filesystem::remove(file);
}
BENCHMARK(CaptureHunt)->Args({640, 360})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->MinTime(0.5);

// The same frames with captures never asked for, and after one was: the idle capture service must
// cost nothing.
void Frames(benchmark::State& state, bool captured) {
    Hunt hunt;
    if (!hunt.ok) return state.SkipWithError("the hunt scene did not load");
    const std::string file = TempPicture();
    if (captured) {
        engine::ScreenCapture::CaptureScreenshot(file);
        hunt.runtime->Step(kFrame);
        std::filesystem::remove(file);
    }
    test::AllocationCount count;
    for (auto _ : state) hunt.runtime->Step(kFrame);
    state.counters["allocations/frame"] = static_cast<double>(count.Calls()) / static_cast<double>(state.iterations());
}
void FrameBeforeCaptures(benchmark::State& state) { Frames(state, false); }
void FrameWithoutRequest(benchmark::State& state) { Frames(state, true); }
BENCHMARK(FrameBeforeCaptures)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWithoutRequest)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);   // a line per picture written would drown the figures
    return bench::RunAndPrintRatios(
        argc, argv, {{"frame without a request / before captures", "FrameWithoutRequest/iterations:20000",
                     "FrameBeforeCaptures/iterations:20000", kGoal}}, 9);
}
