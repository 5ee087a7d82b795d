// The shipped build: the start-up from nothing to the hunt's first frame, a frame of each scene of
// the build against the frame budget of 60 fps (and the hunt's against its own share of it), and an
// hour of simulated play (animals shot, picked up and respawned, the gun fired) with what it leaves
// behind.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/AppRun.h"
#include "bench/BenchRatio.h"
#include "engine/present/PresentSystem.h"
#include "game/hunt/animals/Animal.h"
#include "game/hunt/animals/AnimalSpawner.h"
#include "game/hunt/guns/GunHanddle.h"

namespace {

constexpr double kFrameBudget = bench::kFrameSeconds;   // seconds
constexpr double kFrameGoal = 0.01;                     // of the budget, for the hunt
constexpr double kStartGoal = 0.100;                    // seconds to the first hunt frame
constexpr const char kHunt[] = "Hunt";                  // the hunt's scene in the build list
constexpr int kWarmUpFrames = 60;
// Five seconds of a scene: within the first scene's splash, so that scene is timed as itself.
constexpr int kTimedFrames = 300;
// A start-up that has not reached the hunt after a minute of game time is stuck.
constexpr int kStartFramesAtMost = 60 * 60;
constexpr uint32_t kSeed = 1234;   // the hunt's animals as this benchmark has always had them

// A run of the build with the scene the build list names `name` loaded as the game has it: the
// first scene's long-lived services made and kept, then the scene itself.
struct SceneRun {
    bench::RunFiles files;
    bench::AppRun app{files.prefs, kSeed};
    int index = -1;
    std::string problem;   // what kept the scene from loading, or empty

    explicit SceneRun(const std::string& name) {
        index = bench::BuildIndexOf(name);
        if (!app.Ready()) problem = "the build list or the remote configuration cannot be read";
        else if (index < 0) problem = "no scene '" + name + "' in the build list";
        else if (!engine::SceneManager::LoadSceneNow(0)) problem = "the first scene cannot be loaded";
        if (!problem.empty() || index == 0) return;
        for (int i = 0; i < kWarmUpFrames && !engine::SceneManager::Settled(); ++i) app.Frame();
        if (!engine::SceneManager::LoadSceneNow(index)) problem = "scene '" + name + "' cannot be loaded";
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Frame();
    }
};

// The hunt, settled.
struct Hunt : SceneRun {
    Hunt() : SceneRun(kHunt) { Frames(kWarmUpFrames); }
};

void HuntFrame(benchmark::State& state) {
    Hunt hunt;
    if (!hunt.problem.empty()) state.SkipWithError(hunt.problem.c_str());
    for (auto _ : state) hunt.app.Frame();
}
BENCHMARK(HuntFrame)->Unit(benchmark::kMicrosecond)->MinTime(2);

// Each scene's timed frames, and the scene it moved on to (with the frames it had run) when it left.
struct SceneFrames {
    std::vector<double> seconds;
    std::string leftFor;
    int framesBefore = 0;
};
std::map<std::string, SceneFrames> sceneFrames;

void SceneFrame(benchmark::State& state, const std::string& name) {
    SceneRun run(name);
    if (!run.problem.empty()) {
        state.SkipWithError(run.problem.c_str());
        return;
    }
    SceneFrames& record = sceneFrames[name] = {};
    int frames = 0;
    auto left = [&] {
        if (bench::ActiveIndex() == run.index) return false;
        record.leftFor = engine::SceneManager::GetActiveScene().name;
        record.framesBefore = frames;
        return true;
    };
    for (; frames < kWarmUpFrames && !left(); ++frames) run.app.Frame();
    for (auto _ : state) {
        if (left()) {
            state.SkipWithError("it moves on to another scene before its frames are timed");
            break;
        }
        bench::Stopwatch frame;
        frame.Time([&] { run.app.Frame(); });
        ++frames;
        state.SetIterationTime(frame.seconds);
        record.seconds.push_back(frame.seconds);
    }
}

// From nothing to the end of the hunt's first frame, as the hunt program gets there: the first
// scene loaded, frames of 1/60 s, every scene change the game makes by itself and, in a scene that
// waits for the player, its button that loads the hunt pressed. Every frame's work and every load
// is timed except the frames in which the runtime only waits (a settled scene that stays and asks
// for no load: the splash's waits); the result is empty, or what kept the run from the hunt.
std::string RunToFirstHuntFrame(bench::AppRun& app, bench::Stopwatch& work) {
    using engine::SceneManager;
    const int hunt = bench::BuildIndexOf(kHunt);
    if (hunt < 0) return "no scene 'Hunt' in the build list";
    if (!work.Time([] { return SceneManager::LoadSceneNow(0); })) return "the first scene cannot be loaded";
    for (int frame = 0; frame < kStartFramesAtMost; ++frame) {
        const int scene = bench::ActiveIndex();
        const bool settled = SceneManager::Settled();
        bench::Stopwatch step;
        step.Time([&] { app.Frame(); });
        if (SceneManager::FailedLoads() > 0) return "a scene failed to load";
        if (!(settled && SceneManager::Settled() && bench::ActiveIndex() == scene)) work.seconds += step.seconds;
        if (scene == hunt) return {};
        if (!SceneManager::Settled() || bench::ActiveIndex() == hunt) continue;
        if (auto* button = bench::ButtonLoading(hunt)) work.Time([&] { button->Press(); });
    }
    return "still in scene '" + SceneManager::GetActiveScene().name + "' after a minute of game time";
}

// Each start-up's time: the machine's disk shows in a few of them (the profile is created anew),
// so the median is the figure.
std::vector<double> startSeconds;

void StartToFirstHuntFrame(benchmark::State& state) {
    static bool faultsShown = false;
    startSeconds.clear();
    for (auto _ : state) {
        bench::Stopwatch work;
        std::string problem;
        {
            bench::RunFiles files;
            std::optional<bench::AppRun> app;
            work.Time([&] { app.emplace(files.prefs, kSeed); });
            problem = app->Ready() ? RunToFirstHuntFrame(*app, work) : "the build list or the remote configuration cannot be read";
            if (!faultsShown && !app->faults.str().empty()) {
                std::fprintf(stderr, "the start-up logged:\n%s", app->faults.str().c_str());
                faultsShown = true;
            }
        }
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            startSeconds.clear();   // no figure for a start-up that does not reach the hunt
            break;
        }
        state.SetIterationTime(work.seconds);
        startSeconds.push_back(work.seconds);
    }
}
BENCHMARK(StartToFirstHuntFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// The build list's scene names, read before the benchmarks are registered.
std::vector<std::string> BuildScenes() {
    engine::ManualClock clock;
    engine::Runtime runtime(&clock);
    std::vector<std::string> names;
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
        names.push_back(engine::SceneManager::NameInBuild(i));
    return names;
}

void PrintSceneFrames(const std::vector<std::string>& scenes) {
    for (const auto& name : scenes) {
        auto it = sceneFrames.find(name);
        if (it == sceneFrames.end()) continue;   // not run (filtered out, or it could not load)
        const SceneFrames& record = it->second;
        if (!record.leftFor.empty() && record.seconds.empty()) {
            std::printf("a frame of '%s': not timed (it moves on to '%s' after %d frame(s))\n", name.c_str(),
                        record.leftFor.c_str(), record.framesBefore);
            continue;
        }
        const double median = bench::Median(record.seconds) / kFrameBudget;
        const double worst = *std::max_element(record.seconds.begin(), record.seconds.end()) / kFrameBudget;
        std::printf("a frame of '%s' / 16.7 ms frame budget: median %.4fx, worst %.4fx of %zu frames (goal <= 1x)%s",
                    name.c_str(), median, worst, record.seconds.size(), worst <= 1 ? "" : " MISSED");
        if (!record.leftFor.empty()) std::printf(" (then it moved on to '%s')", record.leftFor.c_str());
        std::printf("\n");
    }
}

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Footprint {
    long residentKiB;
    size_t materials;
    size_t animals;   // held by the spawners, shown or hidden
};

// Every 20 s of play the player fires and every live animal is shot and picked up, so the
// spawners bring new ones in: an hour of that must end where ten minutes of it stood.
void Soak() {
    Hunt hunt;
    if (!hunt.problem.empty()) {
        std::printf("an hour of play: not run (%s)\n", hunt.problem.c_str());
        return;
    }
    auto take = [&] {
        size_t animals = 0;
        for (auto* spawner : hunt.app.Runtime().FindObjectsOfType<hunt::AnimalSpawner>()) animals += spawner->objects().size();
        return Footprint{ResidentKiB(), engine::PresentSystem::Get().KeptMaterials(), animals};
    };
    int shot = 0;
    auto play = [&](double seconds) {
        const int rounds = static_cast<int>(seconds / 20);
        for (int r = 0; r < rounds; ++r) {
            auto* gun = engine::FindObjectOfType<hunt::GunHanddle>();
            for (auto* animal : hunt.app.Runtime().FindObjectsOfType<hunt::Animal>()) {
                if (!animal->IsDead()) animal->ApplyDamage(100000, {0, 0, 1});
                animal->Interact();
                ++shot;
            }
            if (gun) gun->Fire(true);
            hunt.Frames(30);
            if (gun) gun->Fire(false);
            hunt.Frames(20 * 60 - 30);
        }
    };
    const auto start = std::chrono::steady_clock::now();
    play(600);
    const Footprint early = take();
    play(3000);
    const Footprint late = take();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("an hour of play (%d animals shot and picked up, %.1f s of wall time):\n", shot, wall);
    std::printf("  resident memory at 60 / 10 min: %.2fx (%ld / %ld KiB; goal <= 1.1x)%s\n",
                static_cast<double>(late.residentKiB) / static_cast<double>(early.residentKiB), late.residentKiB,
                early.residentKiB, late.residentKiB <= early.residentKiB * 11 / 10 ? "" : " MISSED");
    std::printf("  material copies at 60 / 10 min: %zu / %zu%s\n", late.materials, early.materials,
                late.materials <= early.materials ? "" : " MISSED");
    std::printf("  animals held by the spawners at 60 / 10 min: %zu / %zu%s\n", late.animals, early.animals,
                late.animals <= early.animals ? "" : " MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> scenes = BuildScenes();
    for (const auto& name : scenes)
        benchmark::RegisterBenchmark(("SceneFrame/" + name).c_str(), [name](benchmark::State& state) { SceneFrame(state, name); })
            ->Unit(benchmark::kMicrosecond)
            ->UseManualTime()
            ->Iterations(kTimedFrames);
    auto run = bench::RunBenchmarks(argc, argv);
    if (!run) return 1;
    auto ratio = [&](const char* name, const char* label, double scale, double goal) {
        // Names carry their settings ("HuntFrame/min_time:2.000"): the first one under `name`.
        auto it = run->realTimes.lower_bound(name);
        if (it == run->realTimes.end() || it->first.rfind(name, 0) != 0) return;
        // Real times come in the benchmark's own unit: microseconds for frames, milliseconds for start-up.
        const double value = it->second * scale;
        std::printf("%s: %.4fx (goal <= %.2fx)%s\n", label, value, goal, value <= goal ? "" : " MISSED");
    };
    ratio("HuntFrame", "hunt frame / 16.7 ms frame budget", 1e-6 / kFrameBudget, kFrameGoal);
    if (!startSeconds.empty()) {
        const double median = bench::Median(startSeconds) / kStartGoal;
        std::printf("start to first hunt frame (without the splash's waits) / 100 ms: median %.4fx, worst %.4fx of %zu "
                    "(goal <= 1x)%s\n",
                    median, *std::max_element(startSeconds.begin(), startSeconds.end()) / kStartGoal,
                    startSeconds.size(), median <= 1 ? "" : " MISSED");
    }
    PrintSceneFrames(scenes);
    Soak();
    return 0;
}
