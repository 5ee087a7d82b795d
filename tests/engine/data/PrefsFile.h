/*
 * Gives the prefs tests raw access to store files, past the Prefs class, so that they can plant
 * damage and check bytes. The fixture prepares an empty folder and a path in it but opens no
 * store; each test does that itself.
 */
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/data/Prefs.h"

// Helpers and the per-test folder shared by the prefs store's tests.
namespace engine::prefs_test {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string.
inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The bytes depend on the seed alone, so a failure repeats. Seed 1 becomes 0x41C67EA6, whose bits
// from 16 up give the first byte, 0xC6.
inline std::string Garbage(size_t size, unsigned seed) {
    std::string out(size, '\0');
    for (auto& c : out) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    return out;
}

inline void Exec(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The store closes when this returns, so callers can damage or compare the file without an open
// connection.
inline void WriteValidStore(const fs::path& path) {
    auto prefs = Prefs::Open(path);
    prefs->SetInt("money", 1234);
    prefs->SetString("user_color", "Forest");
}

// Each test gets a folder of its own under the system's temp folder, removed afterwards.
class PrefsFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("hunt-prefs-" + std::to_string(getpid()) + "-" + test->name());
        // A killed run may have left a folder with the same process id and test name.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = dir / "prefs.db";
    }
    void TearDown() override {
        std::error_code ec;
        // Some tests take away write permission, which would keep the folder's contents from being
        // removed.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    // The files a damaged store was moved to, without their WAL companions.
    static std::vector<fs::path> MovedAside(const fs::path& folder) {
        std::vector<fs::path> out;
        for (auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
            // Companions share the prefix, so counting them would make one damaged store look like
            // several.
            if (name.starts_with("prefs.db.damaged-") && !companion) out.push_back(entry.path());
        }
        return out;
    }

    fs::path dir;
    fs::path path;
};

}  // namespace engine::prefs_test
