#pragma once
// A preferences store on a file of the test's own, so a test can close it and open it again as a
// later run of the game would; removed, and an in-memory store put back, when the test ends.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "engine/data/Prefs.h"

namespace test {

class SavedStore {
public:
    SavedStore() {
        static std::atomic<int> counter{0};
        file = std::filesystem::temp_directory_path() /
               ("hunt-saved-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".db");
        Remove();
        Reopen();
    }
    ~SavedStore() {
        engine::Prefs::SetCurrent(engine::Prefs::OpenInMemory());
        Remove();
    }
    SavedStore(const SavedStore&) = delete;
    SavedStore& operator=(const SavedStore&) = delete;

    // Closes the store and opens the file again: only what was saved is there.
    void Reopen() {
        engine::Prefs::SetCurrent(engine::Prefs::OpenInMemory());
        engine::Prefs::SetCurrent(engine::Prefs::Open(file));
    }

    std::filesystem::path file;

private:
    void Remove() {
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix, ec);
    }
};

}  // namespace test
