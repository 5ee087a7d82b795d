// The built program killed at random moments of the demo's first session and run again on the
// same profile: the money its log showed as saved is always in the profile afterwards.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/data/DataFiles.h"
#include "engine/data/Prefs.h"
#include "game/hunt/prefs/PlayerMoney.h"

extern char** environ;

#ifdef HUNT_BINARY
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 10;
constexpr unsigned kSeed = 32;
// The kill lands this long after its story line, at most: between lines as well as on them.
constexpr int kMaxDelayMicros = 20'000;

const std::regex kStory(R"(^ *\d+\.\d\d s  .*)");
const std::regex kSaved(R"(wallet (-?\d+) saved)");

struct Played {
    std::vector<std::string> lines;
    int storyLines = 0;
    bool killed = false;
    int code = -1;   // the exit code when it was not killed
    std::vector<int> SavedMoney() const {
        std::vector<int> totals;
        std::smatch m;
        for (const auto& line : lines)
            if (std::regex_match(line, kStory) && std::regex_search(line, m, kSaved)) totals.push_back(std::stoi(m[1]));
        return totals;
    }
};

class HuntKilled : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / fmt::format("hunt-killed-{}", getpid());
        fs::create_directories(dir / "profile");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The demo on the profile in `folder`, killed with SIGKILL at a moment after its
    // `killAfter`-th story line (never when 0), its output read to the end either way.
    Played Demo(const fs::path& folder, int killAfter, int delayMicros) { return Play("demo.json", folder, killAfter, delayMicros); }
    // The hunt alone, from the menu: it plays on a profile in any state the demo left.
    Played Hunt(const fs::path& folder) { return Play("hunt.json", folder, 0, 0); }

    Played Play(const char* script, const fs::path& folder, int killAfter, int delayMicros) {
        const std::string binary = HUNT_BINARY, input = (engine::SourceFolder() / "assets" / "input" / script).string(),
                          prefs = (folder / "prefs.db").string(), err = (folder / "err").string();
        std::vector<std::string> args = {binary, "--input", input, "--seed", "1", "--prefs", prefs};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        EXPECT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        Played run;
        if (spawned != 0) {
            ADD_FAILURE() << "cannot run " << binary;
            close(out[0]);
            return run;
        }
        FILE* in = fdopen(out[0], "r");
        char* line = nullptr;
        size_t size = 0;
        ssize_t length;
        while ((length = getline(&line, &size, in)) > 0) {
            std::string text(line, static_cast<size_t>(length));
            if (!text.empty() && text.back() == '\n') text.pop_back();
            const bool story = std::regex_match(text, kStory);
            run.lines.push_back(std::move(text));
            if (story && ++run.storyLines == killAfter && !run.killed) {
                std::this_thread::sleep_for(std::chrono::microseconds(delayMicros));
                kill(pid, SIGKILL);
                run.killed = true;
            }
        }
        free(line);
        fclose(in);
        int status = 0;
        waitpid(pid, &status, 0);
        run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (WIFEXITED(status)) run.code = WEXITSTATUS(status);
        return run;
    }

    // The money saved in the profile in `folder`; none when none was ever saved.
    static std::optional<int> StoredMoney(const fs::path& folder) {
        auto store = engine::Prefs::Open(folder / "prefs.db");
        if (!store->HasKey(hunt::PlayerMoney::MoneyKey())) return std::nullopt;
        return hunt::PlayerMoney::Decode(store->GetString(hunt::PlayerMoney::MoneyKey(), ""));
    }

    fs::path dir;
};

TEST_F(HuntKilled, KilledAtTenRandomMomentsTheProfileNeverLosesMoneyShownAsSaved) {
    // The whole session from a fresh profile: the same script and seed save the same money each
    // time, so it is what a killed run would have gone on to save.
    fs::create_directories(dir / "whole");
    const Played whole = Demo(dir / "whole", 0, 0);
    ASSERT_EQ(whole.code, 0);
    const std::vector<int> saved = whole.SavedMoney();
    ASSERT_GE(saved.size(), 4u) << "the demo saves money at the bonus, the purchases, the unload and the quest";

    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> moment(1, whole.storyLines);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicros);
    for (int kill = 0; kill < kKills; ++kill) {
        std::error_code ec;
        fs::remove_all(dir / "profile", ec);
        fs::create_directories(dir / "profile");
        const int after = moment(random), micros = delay(random);
        const Played run = Demo(dir / "profile", after, micros);
        const std::vector<int> shown = run.SavedMoney();
        const std::optional<int> stored = StoredMoney(dir / "profile");
        SCOPED_TRACE(fmt::format("kill {} after story line {} and {} us: {} money lines shown", kill, after, micros, shown.size()));
        ASSERT_LE(shown.size(), saved.size());
        EXPECT_EQ(shown, std::vector<int>(saved.begin(), saved.begin() + static_cast<long>(shown.size())));
        const std::optional<int> told = shown.empty() ? std::nullopt : std::optional<int>(shown.back());
        if (stored != told) {
            // The kill may land between a saved change and its line: then the profile holds the
            // change the whole session tells next.
            ASSERT_TRUE(stored.has_value()) << "the money shown as saved is gone";
            ASSERT_LT(shown.size(), saved.size()) << "the profile holds " << *stored << ", the log showed " << saved.back();
            EXPECT_EQ(*stored, saved[shown.size()]) << "the profile holds money the run never reached";
        }
    }
    // The last killed profile still plays, from the money it holds.
    const std::optional<int> stored = StoredMoney(dir / "profile");
    const Played next = Hunt(dir / "profile");
    EXPECT_EQ(next.code, 0);
    bool found = false;
    for (const auto& line : next.lines)
        if (line.rfind(fmt::format("hunt: money {} before", stored.value_or(0)), 0) == 0) found = true;
    EXPECT_TRUE(found) << "the next run starts from the saved money " << stored.value_or(0);
}

}  // namespace
#endif
