#pragma once
// The hunt program's start-up inside a benchmark: a fresh profile on disk with the local platform
// services beside it, the game's types and run state, a seeded random source and a manual clock,
// set up as the app sets them up; and the build's scenes found by their names in the build list.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "app/LocalServices.h"
#include "app/RunConsole.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/GameTypes.h"
#include "game/hunt/Ondri/SceneLoader.h"
#include "game/services/remoteconfig/RemoteRunConfiguration.h"

namespace bench {

inline constexpr double kFrameSeconds = 1.0 / 60;   // the app's frame at its default rate

// Adds up the wall time of the pieces of work it is handed.
struct Stopwatch {
    double seconds = 0;
    template <class F>
    auto Time(F&& work) {
        const auto start = std::chrono::steady_clock::now();
        struct Add {
            Stopwatch& watch;
            std::chrono::steady_clock::time_point start;
            ~Add() { watch.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
        } add{*this, start};
        return work();
    }
};

// The files of one run, made by the run and removed with this: the profile and, beside it, the
// local analytics file and achievements store.
class RunFiles {
public:
    RunFiles() {
        static int counter = 0;
        prefs = std::filesystem::temp_directory_path() /
                ("hunt-bench-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".db");
    }
    ~RunFiles() {
        for (const auto& file : {prefs, hunt::app::LocalServices::AnalyticsPath(prefs),
                                 hunt::app::LocalServices::AchievementsPath(prefs)})
            for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
                std::error_code ec;
                std::filesystem::remove(file.string() + suffix, ec);
            }
    }
    RunFiles(const RunFiles&) = delete;
    RunFiles& operator=(const RunFiles&) = delete;

    std::filesystem::path prefs;
};

// A run of the build as the hunt program sets it up (quiet; its warnings and errors are kept in
// `faults`), with no scene loaded yet.
class AppRun {
public:
    explicit AppRun(const std::filesystem::path& prefs, uint32_t seed = 1) : random(seed) {
        engine::Prefs::SetCurrent(engine::Prefs::Open(prefs));
        services.emplace(prefs);
        runtime.emplace(&clock);
        runtime->maximumDeltaTime = std::max(runtime->maximumDeltaTime, static_cast<float>(kFrameSeconds));
        hunt::RegisterAllTypes();
        hunt::ResetRunState();
        engine::Random::SetSource(&random);
        ready = engine::SceneManager::LoadBuildList() && hunt::RemoteRunConfiguration::Instance().Load();
    }
    ~AppRun() {
        runtime.reset();
        services.reset();
        engine::Random::SetSource(nullptr);
        engine::Prefs::SetCurrent(nullptr);
    }
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    bool Ready() const { return ready; }
    void Frame() { runtime->Step(kFrameSeconds); }
    engine::Runtime& Runtime() { return *runtime; }

    std::ostringstream faults;

private:
    std::ostringstream info;
    hunt::app::ConsoleLog log{info, faults, true};
    engine::ManualClock clock;
    engine::SeededRandom random;
    std::optional<hunt::app::LocalServices> services;
    std::optional<engine::Runtime> runtime;
    bool ready = false;
};

// The build index of the scene the build list names `name` ("Hunt" for "scenes/Hunt"), or -1.
inline int BuildIndexOf(std::string_view name) {
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
        if (engine::SceneManager::NameInBuild(i) == name) return i;
    return -1;
}

inline int ActiveIndex() { return engine::SceneManager::GetActiveScene().buildIndex; }

// The shown button of the active scene whose click loads build index `target` through a scene
// loader (the menu's hunt button), or null.
inline engine::ui::Button* ButtonLoading(int target) {
    for (auto* button : engine::Runtime::Current().FindObjectsOfType<engine::ui::Button>())
        for (const auto& call : button->onClick.persistent) {
            const auto* arg = std::get_if<int>(&call.constant);
            if (arg && *arg == target && dynamic_cast<Ondri::SceneLoader*>(call.target.Get())) return button;
        }
    return nullptr;
}

}  // namespace bench
