#pragma once
// Runs the app in the test's process on profiles and scripts of the test's own, removed again at
// its end. For the app's scenario tests (they link the app's library).
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/HuntApp.h"
#include "engine/data/DataFiles.h"
#include "engine/data/Prefs.h"

namespace test {

class AppRunTest : public ::testing::Test {
public:
    static std::filesystem::path Assets() { return engine::SourceFolder() / "assets"; }

protected:
    struct Outcome {
        int code;
        std::string out, err;
    };

    void TearDown() override {
        engine::Prefs::SetCurrent(nullptr);
        std::error_code ec;
        for (auto& f : files)
            for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove_all(f.string() + suffix, ec);
    }

    // A file name of this test's own, removed at its end.
    std::filesystem::path TempFile(const std::string& suffix) {
        auto p = std::filesystem::temp_directory_path() /
                 fmt::format("hunt-app-{}-{}{}", getpid(), ::testing::UnitTest::GetInstance()->current_test_info()->name(), suffix);
        files.push_back(p);
        return p;
    }

    // A run on the profile `prefs` (a fresh one unless the file is there already), seed 11 unless
    // the options give one; the run's store is closed afterwards, its file complete.
    Outcome Run(hunt::app::AppOptions o, const std::filesystem::path& prefs) {
        o.prefs = prefs.string();
        if (!o.seed) o.seed = 11;
        std::ostringstream out, err;
        const int code = hunt::app::RunApp(o, out, err);
        engine::Prefs::SetCurrent(nullptr);
        return {code, out.str(), err.str()};
    }

    std::vector<std::filesystem::path> files;
};

inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace test
