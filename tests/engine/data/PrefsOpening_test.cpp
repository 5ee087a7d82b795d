// Opening the store the way players meet it: two games started at once, and a store on media
// that cannot be written.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Prefs.h"
#include "tests/engine/data/PrefsFile.h"

namespace engine {
namespace {

using namespace prefs_test;

constexpr uid_t kNobody = 65534;

// Runs `body` in a forked child and returns what it exits with: 0 when its expectations held.
// As root the child first becomes an ordinary user, so file modes stop its writes as they stop a
// player's.
template <class Body>
int InChild(Body body, bool asPlayer) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (asPlayer && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(100);
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);   // never the parent's teardown
    }
    int status = -1;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

// A second game process. For each trial number it is sent, it opens that trial's store, saves
// its own key and answers whether the save landed in the file, without a word in the log.
class Game {
public:
    Game(int number, const fs::path& dir) {
        int go[2], done[2];
        if (pipe(go) != 0 || pipe(done) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(go[1]);
            close(done[0]);
            int trial;
            while (read(go[0], &trial, sizeof trial) == sizeof trial) {
                const char saved = Play(number, dir / std::to_string(trial) / "prefs.db", trial);
                if (write(done[1], &saved, 1) != 1) break;
            }
            _exit(0);
        }
        close(go[0]);
        close(done[1]);
        toGame = go[1];
        fromGame = done[0];
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game() {
        close(toGame);   // the game leaves at the end of its input
        close(fromGame);
        if (pid > 0) waitpid(pid, nullptr, 0);
    }
    bool Started() const { return pid > 0; }
    void Start(int trial) const { (void)!write(toGame, &trial, sizeof trial); }
    // How many damaged stores the game moved aside on its way to saving, or none if it did not
    // save or logged anything else.
    std::optional<int> Saved() const {
        char saved = 0;
        if (read(fromGame, &saved, 1) != 1 || saved == 0) return std::nullopt;
        return saved - 1;
    }

private:
    static char Play(int number, const fs::path& file, int trial) {
        LogCapture log;
        const std::string key = "game" + std::to_string(number);
        bool saved;
        {
            auto prefs = Prefs::Open(file);
            prefs->SetInt(key, trial);
            saved = !prefs->File().empty() && prefs->GetInt(key, -1) == trial;
        }
        int movedAside = 0;
        for (const auto& line : log.Lines()) {
            if (line.text.find("moved it aside") != std::string::npos) ++movedAside;
            else saved = false;
            fprintf(stderr, "game %d: %s\n", number, line.text.c_str());   // why a trial failed
        }
        return saved ? static_cast<char>(1 + movedAside) : 0;
    }

    pid_t pid = -1;
    int toGame = -1;
    int fromGame = -1;
};

// Two games racing on a store of their own for each trial, in a memory folder when the system has
// one: the race is the same without waiting for the disk.
class Race {
public:
    explicit Race(const fs::path& dir)
        : root(MemoryFolder(dir)), games{Game(0, root), Game(1, root)} {}
    ~Race() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    bool Ready() const { return games[0].Started() && games[1].Started(); }
    fs::path Folder(int trial) const { return root / std::to_string(trial); }

    // Starts both games on the trial's store at once; how many damaged stores they moved aside,
    // or none when either lost its save.
    std::optional<int> Run(int trial) const {
        for (const auto& game : games) game.Start(trial);
        std::optional<int> movedAside = 0;
        for (const auto& game : games) {
            const auto saved = game.Saved();
            movedAside = saved && movedAside ? std::optional(*movedAside + *saved) : std::nullopt;
        }
        return movedAside;
    }

    // The trial's store holds both games' saves and opens without a word.
    void ExpectBothSaves(int trial) const {
        LogCapture log;
        auto prefs = Prefs::Open(Folder(trial) / "prefs.db");
        EXPECT_EQ(prefs->GetInt("game0", -1), trial);
        EXPECT_EQ(prefs->GetInt("game1", -1), trial);
        EXPECT_TRUE(log.Lines().empty());
    }

private:
    static fs::path MemoryFolder(const fs::path& dir) {
        std::error_code ec;
        const fs::path shm = "/dev/shm";
        fs::path path = fs::is_directory(shm, ec) ? shm / dir.filename() : dir;
        fs::create_directories(path, ec);
        return path;
    }

    fs::path root;
    const Game games[2];
};

// Enough trials to show a race that hit one trial in five; each takes milliseconds.
constexpr int kTrials = 60;

TEST_F(PrefsFile, TwoGamesOpeningANewStoreAtOnceBothSaveIntoIt) {
    // Each trial is a new player's first start, twice at the same moment.
    const Race race(dir);
    ASSERT_TRUE(race.Ready());
    for (int trial = 0; trial < kTrials; ++trial) {
        EXPECT_EQ(race.Run(trial), 0) << "trial " << trial;
        EXPECT_TRUE(MovedAside(race.Folder(trial)).empty()) << "trial " << trial;
        race.ExpectBothSaves(trial);
        if (::testing::Test::HasFailure()) return;
    }
}

TEST_F(PrefsFile, TwoGamesOpeningADamagedStoreAtOnceMoveItAsideOnceAndShareTheFreshOne) {
    // The game that finds the damage second must not move aside the fresh store the first one has
    // just made and is saving into.
    const Race race(dir);
    ASSERT_TRUE(race.Ready());
    for (int trial = 0; trial < kTrials; ++trial) {
        fs::create_directories(race.Folder(trial));
        const std::string damaged = Garbage(4096, static_cast<unsigned>(trial));
        WriteBytes(race.Folder(trial) / "prefs.db", damaged);

        EXPECT_EQ(race.Run(trial), 1) << "trial " << trial;
        const auto moved = MovedAside(race.Folder(trial));
        ASSERT_EQ(moved.size(), 1u) << "trial " << trial;
        EXPECT_EQ(ReadBytes(moved[0]), damaged);
        race.ExpectBothSaves(trial);
        if (::testing::Test::HasFailure()) return;
    }
}

fs::path WithLog(const fs::path& file, const char* suffix) { return fs::path(file) += suffix; }

// The one line a store that cannot be written says at open.
bool IsReadOnlyNotice(const LogCapture::Line& line, const fs::path& file) {
    return line.level == LogLevel::Warning && line.text.find(file.string()) != std::string::npos &&
           line.text.find("will not be saved") != std::string::npos;
}

// What a game on a store it cannot write must still do: read what was saved, say so once, and
// keep this run's changes readable.
void PlayOnReadOnlyStore(const fs::path& file) {
    LogCapture log;
    auto prefs = Prefs::Open(file);
    EXPECT_EQ(prefs->File(), file);
    EXPECT_EQ(prefs->GetInt("money"), 1234);
    EXPECT_EQ(prefs->GetString("user_color"), "Forest");

    prefs->SetInt("money", 99);
    prefs->SetFloat("MusicVolume", 0.5f);
    prefs->DeleteKey("user_color");
    EXPECT_EQ(prefs->GetInt("money"), 99);
    EXPECT_EQ(prefs->GetFloat("MusicVolume"), 0.5f);
    EXPECT_FALSE(prefs->HasKey("user_color"));
    prefs->DeleteAll();
    EXPECT_FALSE(prefs->HasKey("money"));
    prefs->SetString("user_color", "Snow");
    EXPECT_EQ(prefs->GetString("user_color"), "Snow");

    ASSERT_EQ(log.Lines().size(), 1u) << "one notice at open, nothing at each change";
    EXPECT_TRUE(IsReadOnlyNotice(log.Lines()[0], file)) << log.Lines()[0].text;
}

TEST_F(PrefsFile, AReadOnlyStoreIsReadAndThisRunsChangesStayInMemory) {
    struct Case {
        const char* name;
        fs::perms file, folder;
    };
    const Case cases[] = {
        {"read-only file", fs::perms(0444), fs::perms(0777)},
        {"read-only folder", fs::perms(0666), fs::perms(0555)},
        {"both", fs::perms(0444), fs::perms(0555)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir / c.name;
        const fs::path file = folder / "prefs.db";
        fs::create_directories(folder);
        WriteValidStore(file);
        const std::string bytes = ReadBytes(file);
        fs::permissions(file, c.file);
        fs::permissions(folder, c.folder);

        EXPECT_EQ(InChild([&] { PlayOnReadOnlyStore(file); }, true), 0);

        fs::permissions(folder, fs::perms(0755));
        EXPECT_EQ(ReadBytes(file), bytes) << "the file is left as it was";
        std::vector<std::string> names;
        for (auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        EXPECT_EQ(names, std::vector<std::string>{"prefs.db"});
    }
}

TEST_F(PrefsFile, AStoreWhoseLogCannotBeMovedAsideStaysWholeAtItsName) {
    // In a sticky folder a player may rename only files of their own: one companion owned by
    // someone else stops the move half way, as a game that dies during it would.
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give the files other owners";
    for (const char* stuck : {"-wal", "-shm"}) {
        SCOPED_TRACE(stuck);
        const fs::path folder = dir / stuck;
        const fs::path file = folder / "prefs.db";
        fs::create_directories(folder);
        WriteValidStore(file);
        fs::resize_file(file, 100);
        WriteBytes(WithLog(file, "-wal"), Garbage(3000, 11));
        WriteBytes(WithLog(file, "-shm"), std::string(32768, '\0'));
        const std::string before[] = {ReadBytes(file), ReadBytes(WithLog(file, "-wal"))};
        for (const char* name : {"", "-wal", "-shm"}) {
            const fs::path part = WithLog(file, name);
            fs::permissions(part, fs::perms(0666));
            ASSERT_EQ(chown(part.c_str(), std::string(stuck) == name ? 0 : kNobody, 0), 0);
        }
        fs::permissions(folder, fs::perms(01777));

        EXPECT_EQ(InChild(
                      [&] {
                          LogCapture log;
                          auto prefs = Prefs::Open(file);
                          EXPECT_TRUE(prefs->File().empty()) << "kept in memory";
                          EXPECT_TRUE(log.ContainsPart("could not be moved aside"));
                      },
                      true),
                  0);

        EXPECT_TRUE(MovedAside(folder).empty());
        // The -shm is SQLite's scratch index and is rewritten on open; only its place matters.
        EXPECT_EQ(ReadBytes(file), before[0]);
        EXPECT_EQ(ReadBytes(WithLog(file, "-wal")), before[1]);
        EXPECT_TRUE(fs::exists(WithLog(file, "-shm")));
    }
}

}  // namespace
}  // namespace engine
