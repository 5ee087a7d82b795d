/*
 * Runs the application in-process through RunApp and checks its exit code and the exact text on
 * both streams, while the frame arithmetic of PlanFrames is tested by itself. The fixture gives
 * each test its own preferences store and script file and deletes them afterwards. Tests about the
 * loop load a build of one empty scene; the others use the default assets. Where HUNT_BINARY is
 * defined, the built program is also started through the shell to check its screenshots and exit
 * codes.
 */
#include "app/HuntApp.h"
#include "engine/data/DataFiles.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/Prefs.h"
#include "tests/support/Picture.h"

using namespace hunt::app;

namespace {

// A build of one empty scene: runs that are about the loop, not the hunt.
const std::string kMenuOnly = (engine::SourceFolder() / "tests/fixtures/app").string();

struct Outcome {
    int code;
    std::string out, err;
};

class HuntAppTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::Prefs::SetCurrent(nullptr);   // closes the run's store before its files go
        // The two suffixes are the side files SQLite keeps beside a database in write-ahead mode.
        // Removing a file that does not exist is no error, so tests that never wrote one pass
        // through here too.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(prefs.string() + suffix);
        std::filesystem::remove(script);
    }

    // Takes the options by value, so setting the store's path leaves the caller's copy alone and a
    // test can change one field and run again.
    Outcome RunWith(AppOptions o) {
        o.prefs = prefs.string();
        std::ostringstream out, err;
        const int code = RunApp(o, out, err);
        return {code, out.str(), err.str()};
    }

    // ctest runs each test in a process of its own, side by side: each has files of its own.
    static std::filesystem::path TempFile(const char* suffix) {
        return std::filesystem::temp_directory_path() /
               fmt::format("hunt-app-test-{}-{}{}", getpid(), ::testing::UnitTest::GetInstance()->current_test_info()->name(), suffix);
    }
    // Set while gtest constructs the fixture, when current_test_info() already points to the
    // running test. At namespace scope it would still be null.
    const std::filesystem::path prefs = TempFile("-prefs.db");
    const std::filesystem::path script = TempFile("-input.json");
};

TEST(PlanFrames, CountsWholeFramesAndAShorterLastOne) {
    struct Case {
        double seconds, fps;
        int64_t frames;
        double lastFrame;
    };
    // lastFrame is the length of a shorter final frame, or 0 when whole frames fill the time. 10.5
    // s at 1 fps is ten whole frames and one of 0.5 s, so 11; 0.01 s at 60 fps is less than one
    // frame, so a single frame of 0.01 s. 0.1 has no exact binary form, yet must give 6 frames and
    // no sliver of a seventh.
    const Case cases[] = {
        {10, 60, 600, 0},
        {0.1, 60, 6, 0},
        {3600, 30, 108'000, 0},
        {360'000, 60, 21'600'000, 0},
        {1'000'000, 1000, 1'000'000'000, 0},
        {0.01, 60, 1, 0.01},
        {10.5, 1, 11, 0.5},
    };
    for (const Case& c : cases) {
        const FramePlan plan = PlanFrames(c.seconds, c.fps);
        EXPECT_EQ(plan.Frames(), c.frames) << c.seconds << " s at " << c.fps << " fps";
        EXPECT_NEAR(plan.lastFrame, c.lastFrame, 1e-9) << c.seconds << " s at " << c.fps << " fps";
    }
}

TEST_F(HuntAppTest, ARunPrintsOneSummaryLineAndQuietKeepsOnlyIt) {
    AppOptions o;
    o.seconds = 1;
    o.quiet = true;
    // A fixed seed makes the second line of the output predictable; that line is printed in quiet
    // mode as well.
    o.seed = 7;
    o.assets = kMenuOnly;
    const Outcome run = RunWith(o);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "hunt: ran 60 frames, 1.00 s of game time, ending in scene 'Menu'\nhunt: seed 7\n");
    EXPECT_EQ(run.err, "");
}

// A run covers exactly the frames and the game time asked for.
TEST_F(HuntAppTest, ARunCoversExactlyItsFramesAndTime) {
    struct Case {
        double seconds, fps;
        const char* summary;
    };
    // For the last case, 0.5 s at 7 fps is 3.5 frames: three of 1/7 s and a last one of 1/14 s,
    // four in all that still add up to 0.50 s.
    const Case cases[] = {
        {3600, 30, "hunt: ran 108000 frames, 3600.00 s of game time"},   // summed frame times ran one more
        {10, 1, "hunt: ran 10 frames, 10.00 s of game time"},            // frames past the engine's delta cap
        {0.5, 7, "hunt: ran 4 frames, 0.50 s of game time"},             // a shorter last frame
    };
    for (const Case& c : cases) {
        AppOptions o;
        o.seconds = c.seconds;
        o.fps = c.fps;
        o.quiet = true;
        o.seed = 1;
        o.assets = kMenuOnly;
        // The whole output is compared, so an extra line would fail the test as surely as a wrong
        // count.
        EXPECT_EQ(RunWith(o).out, std::string(c.summary) + ", ending in scene 'Menu'\nhunt: seed 1\n");
    }
}

TEST_F(HuntAppTest, AnInputScriptIsPlayedAndABadOneIsExitCodeTwoWithOneLineOnStderr) {
    AppOptions o;
    o.seconds = 3;
    o.quiet = true;
    o.input = (engine::SourceFolder() / "assets/input/example.json").string();
    const Outcome good = RunWith(o);
    EXPECT_EQ(good.code, 0) << good.err;

    o.input = script.string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the run reads it. The script is valid JSON whose "hold" is a string, so the
    // message can point to the line, the entry and the field.
    std::ofstream(script) << R"([{"at": 1, "key": "escape", "hold": "x"}])";
    const Outcome bad = RunWith(o);
    EXPECT_EQ(bad.code, kExitUsage);
    // No summary line is printed for a refused script.
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "error: " + script.string() +
                           ": line 1, entry 0, \"hold\": must be a number of seconds, not a string; the script is not used\n");

    // A path that exists but is a folder gets a message of its own, without a line or entry.
    o.input = std::filesystem::temp_directory_path().string();
    const Outcome folder = RunWith(o);
    EXPECT_EQ(folder.code, kExitUsage);
    EXPECT_EQ(folder.err, "error: " + o.input + ": is a folder, not an input script\n");
}

TEST_F(HuntAppTest, AScenePastTheBuildListFailsOnStderr) {
    AppOptions o;
    // The option parser accepts 99, as its range goes up to 2147483647. Only the start of the run
    // can compare it with the build list, hence kExitFailed and not kExitUsage.
    o.scene = 99;
    o.quiet = true;
    const Outcome run = RunWith(o);
    EXPECT_EQ(run.code, kExitFailed);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("hunt: cannot start from scene 99"), std::string::npos) << run.err;
}

#ifdef HUNT_BINARY
// The built program draws its screenshots and fails the run, with a line, on one it could not write.
TEST(HuntScreenshots, AreWrittenAndOneThatIsNotFailsTheRun) {
    const auto dir = std::filesystem::temp_directory_path() / fmt::format("hunt-binary-shots-{}", getpid());
    std::filesystem::create_directories(dir);
    // Starts the program through the shell and returns its exit code, or -1 when the command did
    // not exit normally. All calls share one preferences store, so only the first call begins
    // without one and the order of the runs matters. The single quotes keep a path with spaces in
    // one piece.
    auto run = [&](const std::string& args, std::string& err, int seconds = 1) {
        const auto errFile = dir / "err.txt";
        const std::string command = std::string("'") + HUNT_BINARY + "' --quiet --seconds " + std::to_string(seconds) +
                                    " --seed 3 --prefs '" +
                                    (dir / "prefs.db").string() + "' " + args + " >/dev/null 2>'" + errFile.string() + "'";
        const int status = std::system(command.c_str());
        std::ifstream in(errFile);
        // Each run's redirection truncates the file, so err holds the messages of the latest run
        // alone.
        err.assign(std::istreambuf_iterator<char>(in), {});
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string err;
    const auto first = dir / "first.png", last = dir / "last.png";
    // A first run: the consent form holds the game for its first real second.
    EXPECT_EQ(run(fmt::format("--screenshot '0.5:{}' --screenshot '1:{}'", first.string(), last.string()), err, 3), 0)
        << err;
    EXPECT_EQ(err, "");
    for (const auto& f : {first, last}) {
        auto picture = test::ReadPicture(f);
        ASSERT_TRUE(picture) << f;
        EXPECT_EQ(picture->width, 1920);
        EXPECT_EQ(picture->height, 1080);
    }

    struct Case {
        const char* what;
        std::string args;
        std::string line;
    };
    // In the first case the run reaches 0.5 s but has no folder to write to. In the second the
    // shot is due at 2 s, while run() asks for 1 s by default, so its time never comes.
    const Case cases[] = {
        {"a folder that does not exist", fmt::format("--screenshot '0.5:{}/missing/a.png'", dir.string()),
         fmt::format("error: Screenshot '{}/missing/a.png' not written: the folder '{}/missing' does not exist\n",
                     dir.string(), dir.string())},
        {"a time the run does not reach", fmt::format("--screenshot '2:{}/late.png'", dir.string()),
         fmt::format("error: hunt: no screenshot '{}/late.png' at 2 s: the run ended at 1.00 s of game time\n", dir.string())},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args, err), 1) << c.what;
        // The full stderr text is compared, so each failure must print its one line and nothing
        // else.
        EXPECT_EQ(err, c.line) << c.what;
    }
    std::filesystem::remove_all(dir);
}
#endif

}  // namespace
