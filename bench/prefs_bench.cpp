// The cost of one durable set through the store, against the bare SQLite upsert it is built on.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "engine/data/Prefs.h"

namespace {

namespace fs = std::filesystem;

constexpr double kGoal = 1.5;

// A few keys the game writes often, alternated so each set really replaces a row.
constexpr const char* kKeys[] = {"player_money", "prefs_version", "-1394881244", "MusicVolume"};

// A folder of its own under the temp folder, removed afterwards.
struct TempFolder {
    explicit TempFolder(const std::string& name)
        : path(fs::temp_directory_path() /
               ("hunt-bench-" + name + "-" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

void PrefsSetInt(benchmark::State& state) {
    TempFolder folder("prefs");
    auto prefs = engine::Prefs::Open(folder.path / "prefs.db");
    int32_t value = 0;
    for (auto _ : state) {
        prefs->SetInt(kKeys[value & 3], value);
        ++value;
    }
}
BENCHMARK(PrefsSetInt);

// The same table, pragmas and statement as the store, with nothing around them.
void RawUpsert(benchmark::State& state) {
    TempFolder folder("raw");
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    const std::string file = (folder.path / "raw.db").string();
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                     "value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db,
                           "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (key) DO UPDATE SET type = excluded.type, "
                           "value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    int32_t value = 0;
    for (auto _ : state) {
        sqlite3_bind_text(upsert, 1, kKeys[value & 3], -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, 1);
        sqlite3_bind_int(upsert, 3, value);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(upsert);
        ++value;
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(RawUpsert);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndPrintRatios(argc, argv, {{"prefs set / raw upsert", "PrefsSetInt", "RawUpsert", kGoal}});
}
