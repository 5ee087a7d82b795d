// The shipped hunt: a frame of its scene against the frame budget of 60 fps, the time from
// starting the hunt program to its first hunt frame, and an hour of simulated play (animals shot,
// picked up and respawned, the gun fired) with what it leaves behind.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "engine/data/SceneManager.h"
#include "engine/present/PresentSystem.h"
#include "game/GameTypes.h"
#include "game/hunt/animals/Animal.h"
#include "game/hunt/animals/AnimalSpawner.h"
#include "game/hunt/guns/GunHanddle.h"

extern char** environ;

namespace {

constexpr double kFrameBudget = 1.0 / 60;   // seconds
constexpr double kFrameGoal = 0.01;         // of the budget
constexpr double kStartGoal = 0.100;        // seconds to the first hunt frame
constexpr int kHuntScene = 3;               // the build's hunt, after the start scene, the menu and the tutorial

// A runtime on a manual clock with the shipped hunt loaded and settled.
struct Hunt {
    engine::ManualClock clock;
    engine::Runtime runtime{&clock};
    engine::SeededRandom random{1234};

    Hunt() {
        hunt::RegisterAllTypes();
        engine::Random::SetSource(&random);
        engine::Prefs::SetCurrent(engine::Prefs::OpenInMemory());
        engine::SceneManager::LoadBuildList();
        engine::SceneManager::LoadSceneNow(kHuntScene);
        Frames(60);
    }
    ~Hunt() {
        engine::Random::SetSource(nullptr);
        engine::Prefs::SetCurrent(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(kFrameBudget);
    }
};

void HuntFrame(benchmark::State& state) {
    Hunt hunt;
    for (auto _ : state) hunt.runtime.Step(kFrameBudget);
}
BENCHMARK(HuntFrame)->Unit(benchmark::kMicrosecond)->MinTime(2);

// The program itself, from its start to the end of its first frame of the hunt (and its exit).
void StartToFirstHuntFrame(benchmark::State& state) {
    const std::string prefs = "/tmp/hunt-bench-" + std::to_string(getpid()) + ".db";
    // Frame 1 runs the start scene, which asks for the hunt; frame 2 is the hunt's first.
    std::vector<std::string> args = {HUNT_BINARY, "--seconds", "0.034", "--quiet", "--seed", "1", "--prefs", prefs};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, HUNT_BINARY, &quiet, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the hunt program");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the hunt program failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((prefs + suffix).c_str());
}
BENCHMARK(StartToFirstHuntFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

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
    auto take = [&] {
        size_t animals = 0;
        for (auto* spawner : hunt.runtime.FindObjectsOfType<hunt::AnimalSpawner>()) animals += spawner->objects().size();
        return Footprint{ResidentKiB(), engine::PresentSystem::Get().KeptMaterials(), animals};
    };
    int shot = 0;
    auto play = [&](double seconds) {
        const int rounds = static_cast<int>(seconds / 20);
        for (int r = 0; r < rounds; ++r) {
            auto* gun = engine::FindObjectOfType<hunt::GunHanddle>();
            for (auto* animal : hunt.runtime.FindObjectsOfType<hunt::Animal>()) {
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
    ratio("StartToFirstHuntFrame", "start to first hunt frame / 100 ms", 1e-3 / kStartGoal, 1);
    Soak();
    return 0;
}
