// The shipped hunt scene with its animal spawners multiplied 1, 10 and 30 times: a copy of the
// scene is made from the shipped file (every object holding a spawner repeated, with its zone and
// spawn points, each copy's spawn points moved apart from the others') and loaded with the shipped resources. Each scale plays a simulated minute at 60
// frames a second after a settling second; every frame is timed. The cost of a frame per live
// animal must stay flat from 1x to 30x, and the worst frame of the minute at 30x within a few
// median frames. Scales run in turn, three rounds, so drift on a busy machine falls on all alike.
// Each frame is also timed on the thread's own processor clock: on a shared machine the wall clock
// holds the times the program waited for a processor, which the program does not cost.
// With a scale on the command line, only that scale plays, once (to profile it).
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/BenchRatio.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/data/DataFiles.h"
#include "engine/data/Prefs.h"
#include "engine/data/SceneManager.h"
#include "game/GameTypes.h"
#include "game/hunt/animals/Animal.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kSettleFrames = 60;
constexpr int kMinuteFrames = 60 * 60;
constexpr int kRounds = 3;
const int kScales[] = {1, 10, 30};
constexpr double kPerAnimalGoal = 1.2;   // per animal at 30x / at 1x
constexpr double kWorstGoal = 3.0;       // worst frame / median frame, at 30x

constexpr float kMinCopySpacing = 4;   // metres: two animals' lengths

// Copy `i` of a spawner's cell on square rings around the shipped place (cell 0): 1 + 8 on the first
// ring, 16 more on the second, and so on.
std::pair<int, int> CopyCell(int i) {
    int ring = 0;
    while (i >= (2 * ring + 1) * (2 * ring + 1)) ++ring;
    if (ring == 0) return {0, 0};
    int k = i - (2 * ring - 1) * (2 * ring - 1);   // index along the ring, 0 .. 8 ring - 1
    const int side = 2 * ring;
    if (k < side) return {-ring + k, -ring};
    k -= side;
    if (k < side) return {ring, -ring + k};
    k -= side;
    if (k < side) return {ring - k, ring};
    k -= side;
    return {-ring, ring - k};
}

int RingOf(int i) {
    const auto [x, z] = CopyCell(i);
    return std::max(std::abs(x), std::abs(z));
}

bool HasComponent(const nlohmann::json& object, const char* type, nlohmann::json* fields = nullptr) {
    if (!object.is_object() || !object.contains("components") || !object["components"].is_array()) return false;
    for (const auto& c : object["components"])
        if (c.is_object() && c.value("type", "") == type) {
            if (fields && c.contains("fields") && c["fields"].is_object()) *fields = c["fields"];
            return true;
        }
    return false;
}

bool ReadVector(const nlohmann::json& v, float out[3]) {
    if (!v.is_array() || v.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

// The shipped spawner places all its animals at its few spawn points, so thirty copies left as they
// are would start thirty animals inside one another at each point, which no level designer would
// build. Each copy's spawn points are moved instead, as a designer adding spawners to a zone would
// place them: on square rings around the shipped points, spread over the zone the animals roam
// (the ground zone's radius, half a bird zone's width), never closer than two animals' lengths.
void SpreadSpawnPoints(nlohmann::json& object, int i, int times) {
    if (i == 0 || !object.contains("children") || !object["children"].is_array()) return;
    nlohmann::json zone;
    float reach = 0;
    const bool bird = HasComponent(object, "BirdZone", &zone);
    if (bird || HasComponent(object, "AnimalZone", &zone)) {
        const float radius = zone.contains("radius") && zone["radius"].is_number() ? zone["radius"].get<float>() : 200.f;
        reach = bird ? radius / 2 : radius;
    }
    const int rings = std::max(RingOf(times - 1), 1);
    for (auto& child : object["children"]) {
        if (!HasComponent(child, "SpawnPoints")) continue;
        float at[3] = {0, 0, 0};
        ReadVector(child.value("position", nlohmann::json()), at);
        float extent = 0;   // how far the shipped points lie from the zone's middle
        if (child.contains("children") && child["children"].is_array())
            for (const auto& point : child["children"]) {
                float p[3];
                if (point.is_object() && ReadVector(point.value("position", nlohmann::json()), p))
                    extent = std::max({extent, std::fabs(at[0] + p[0]), std::fabs(at[2] + p[2])});
            }
        const float spacing = std::max(kMinCopySpacing, (reach - extent) / static_cast<float>(rings));
        const auto [x, z] = CopyCell(i);
        child["position"] = nlohmann::json::array({at[0] + x * spacing, at[1], at[2] + z * spacing});
    }
}

bool HoldsSpawner(const nlohmann::json& object) { return HasComponent(object, "AnimalSpawner"); }

// Repeats every object holding a spawner `times` times in its list, at any depth, each copy's spawn
// points spread from the others'.
int Multiply(nlohmann::json& list, int times) {
    if (!list.is_array()) return 0;
    int spawners = 0;
    nlohmann::json out = nlohmann::json::array();
    for (auto& object : list) {
        if (object.is_object() && object.contains("children")) spawners += Multiply(object["children"], times);
        if (!HoldsSpawner(object)) {
            out.push_back(object);
            continue;
        }
        ++spawners;
        for (int i = 0; i < times; ++i) {
            nlohmann::json copy = object;
            if (i > 0) {
                copy["name"] = copy.value("name", "Spawner") + " " + std::to_string(i + 1);
                SpreadSpawnPoints(copy, i, times);
            }
            out.push_back(std::move(copy));
        }
    }
    list = std::move(out);
    return spawners;
}

// A folder with a build list of one scene: the shipped hunt, its spawners multiplied.
std::filesystem::path MakeScene(const std::filesystem::path& root, int times) {
    const std::filesystem::path folder = root / ("x" + std::to_string(times));
    std::filesystem::create_directories(folder / "scenes");
    auto scene = engine::ReadJsonFile(engine::AssetsFolder() / "scenes" / "Hunt.json");
    if (!scene || !scene->contains("objects")) {
        std::fprintf(stderr, "the shipped hunt scene cannot be read\n");
        std::exit(1);
    }
    if (Multiply((*scene)["objects"], times) == 0) {
        std::fprintf(stderr, "the shipped hunt scene holds no AnimalSpawner\n");
        std::exit(1);
    }
    std::ofstream(folder / "scenes" / "Hunt.json") << scene->dump(1);
    std::ofstream(folder / "build.json") << R"({"scenes": ["scenes/Hunt"]})";
    return folder / "build.json";
}

struct Minute {
    int animals = 0;                // live at the end of the minute
    std::vector<double> frames;     // microseconds
    std::vector<double> cpu;        // microseconds of the thread's processor time
};

double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

Minute Play(const std::filesystem::path& buildList) {
    engine::ManualClock clock;
    engine::SeededRandom random{1234};
    Minute minute;
    {
        engine::Runtime runtime{&clock};
        hunt::RegisterAllTypes();
        engine::Random::SetSource(&random);
        engine::Prefs::SetCurrent(engine::Prefs::OpenInMemory());
        if (!engine::SceneManager::LoadBuildList(buildList) || !engine::SceneManager::LoadSceneNow(0)) {
            std::fprintf(stderr, "the multiplied hunt scene does not load\n");
            std::exit(1);
        }
        for (int i = 0; i < kSettleFrames; ++i) runtime.Step(kFrame);
        minute.frames.reserve(kMinuteFrames);
        minute.cpu.reserve(kMinuteFrames);
        for (int i = 0; i < kMinuteFrames; ++i) {
            const double cpuStart = ThreadMicros();
            const auto start = std::chrono::steady_clock::now();
            runtime.Step(kFrame);
            minute.frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            minute.cpu.push_back(ThreadMicros() - cpuStart);
        }
        for (auto* a : runtime.FindObjectsOfType<hunt::Animal>()) minute.animals += !a->IsDead();
    }
    engine::Random::SetSource(nullptr);
    engine::Prefs::SetCurrent(nullptr);
    return minute;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const int times = std::atoi(argv[1]);
        if (times < 1 || times > 100) {
            std::fprintf(stderr, "usage: %s [scale from 1 to 100]\n", argv[0]);
            return 1;
        }
        const std::filesystem::path root = std::filesystem::temp_directory_path() / ("hunt-scale-" + std::to_string(getpid()));
        const Minute m = Play(MakeScene(root, times));
        std::filesystem::remove_all(root);
        const double median = bench::Median(m.frames);
        const double cpuMedian = bench::Median(m.cpu);
        std::printf("%dx: %d animals, median frame %.1f us (processor %.1f us), worst %.1f us (processor %.1f us); "
                    "frames over 3 medians of processor time:",
                    times, m.animals, median, cpuMedian, *std::max_element(m.frames.begin(), m.frames.end()),
                    *std::max_element(m.cpu.begin(), m.cpu.end()));
        for (size_t i = 0; i < m.cpu.size(); ++i)
            if (m.cpu[i] > 3 * cpuMedian) std::printf(" %zu (%.0f us)", i, m.cpu[i]);
        std::printf("\n");
        return 0;
    }
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("hunt-scale-" + std::to_string(getpid()));
    std::map<int, std::filesystem::path> lists;
    for (int times : kScales) lists[times] = MakeScene(root, times);

    std::map<int, std::vector<double>> medians, perAnimal, worstRatios, worst, cpuPerAnimal, cpuWorstRatios;
    std::map<int, int> animals;
    for (int round = 0; round < kRounds; ++round)
        for (int times : kScales) {
            const Minute m = Play(lists[times]);
            const double median = bench::Median(m.frames);
            const double top = *std::max_element(m.frames.begin(), m.frames.end());
            medians[times].push_back(median);
            worst[times].push_back(top);
            worstRatios[times].push_back(median > 0 ? top / median : 0);
            perAnimal[times].push_back(m.animals > 0 ? median / m.animals : 0);
            const double cpuMedian = bench::Median(m.cpu);
            const double cpuTop = *std::max_element(m.cpu.begin(), m.cpu.end());
            cpuPerAnimal[times].push_back(m.animals > 0 ? cpuMedian / m.animals : 0);
            cpuWorstRatios[times].push_back(cpuMedian > 0 ? cpuTop / cpuMedian : 0);
            animals[times] = m.animals;
        }
    std::filesystem::remove_all(root);

    std::printf("hunt scene, spawners multiplied (median of %d rounds; a simulated minute each)\n", kRounds);
    std::printf("%6s %8s %12s %14s %12s %10s %16s %14s\n", "scale", "animals", "median us", "us an animal", "worst us",
                "worst/med", "cpu us an animal", "cpu worst/med");
    for (int times : kScales)
        std::printf("%5dx %8d %12.1f %14.2f %12.1f %9.2fx %16.2f %13.2fx\n", times, animals[times],
                    bench::Median(medians[times]), bench::Median(perAnimal[times]), bench::Median(worst[times]),
                    bench::Median(worstRatios[times]), bench::Median(cpuPerAnimal[times]),
                    bench::Median(cpuWorstRatios[times]));
    const double lo = bench::Median(perAnimal[1]), hi = bench::Median(perAnimal[30]);
    const double ratio = lo > 0 ? hi / lo : 0;
    std::printf("frame per animal, 30x / 1x: %.2fx (goal <= %.1fx)%s\n", ratio, kPerAnimalGoal,
                ratio > 0 && ratio <= kPerAnimalGoal ? "" : " MISSED");
    const double spike = bench::Median(worstRatios[30]);
    std::printf("worst frame of the minute at 30x / its median: %.2fx (goal <= %.1fx)%s\n", spike, kWorstGoal,
                spike <= kWorstGoal ? "" : " MISSED");
    const double cpuSpike = bench::Median(cpuWorstRatios[30]);
    std::printf("the same on the processor clock: %.2fx (goal <= %.1fx)%s\n", cpuSpike, kWorstGoal,
                cpuSpike <= kWorstGoal ? "" : " MISSED");
    return 0;
}
