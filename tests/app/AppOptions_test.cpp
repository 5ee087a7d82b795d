/*
 * Tests the command line parser by passing argument lists to ParseAppOptions and looking at its
 * three results: the returned variant, the text for stdout and the text for stderr. Accepted
 * arguments give an AppOptions; refused ones give kExitUsage with a message on stderr, and help
 * gives 0 with its text on stdout. The range tests work as a pair, one taking values on the edges
 * and the other values just or far outside them.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using namespace hunt::app;

namespace {

// The variant holds the options when the program may go on, or the exit code when it should stop.
// That code can be 0, as it is for help.
struct Parsed {
    std::variant<AppOptions, int> result;
    std::string out, err;
};

Parsed Parse(std::vector<const char*> args) {
    // Takes the place of argv[0], the program's name, so Parse({}) is a launch without arguments.
    args.insert(args.begin(), "hunt");
    std::ostringstream out, err;
    auto result = ParseAppOptions(static_cast<int>(args.size()), args.data(), out, err);
    return {std::move(result), out.str(), err.str()};
}

TEST(AppOptions, ReadsEveryOption) {
    auto p = Parse({"--seconds", "2.5", "--fps", "30", "--scene", "1", "--real-time", "--prefs", "p.db", "--assets",
                    "a", "--input", "i.json", "-q"});
    // An ASSERT, since it ends the test here with the parser's message; std::get below would throw
    // if the variant held an exit code.
    ASSERT_TRUE(std::holds_alternative<AppOptions>(p.result)) << p.err;
    const auto& o = std::get<AppOptions>(p.result);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.scene, 1);
    EXPECT_TRUE(o.realTime);
    EXPECT_TRUE(o.quiet);
    EXPECT_EQ(o.prefs, "p.db");
    EXPECT_EQ(o.assets, "a");
    EXPECT_EQ(o.input, "i.json");
    EXPECT_EQ(p.err, "");

    // A launch without arguments pins the defaults: 10 s at 60 fps, a run of 600 frames.
    auto defaults = Parse({});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(defaults.result));
    EXPECT_EQ(std::get<AppOptions>(defaults.result).seconds, 10);
    EXPECT_EQ(std::get<AppOptions>(defaults.result).fps, 60);
}

TEST(AppOptions, TheEdgesOfTheRangesAreAccepted) {
    // Both ends of the fps range and the top of the seconds range are included. The lower end of
    // seconds is open: 1e-9 is accepted here, while 0 is refused in the next test.
    for (auto args : std::vector<std::vector<const char*>>{
             {"--seconds", "1000000"}, {"--seconds", "1e-9"}, {"--fps", "1"}, {"--fps", "1000"}, {"--scene", "0"}}) {
        auto p = Parse(args);
        EXPECT_TRUE(std::holds_alternative<AppOptions>(p.result)) << args[0] << " " << args[1] << ": " << p.err;
    }
}

// A bad value is one short message on stderr naming the option and its range, and exit code 2.
TEST(AppOptions, BadValuesAreRefusedWithTheOptionAndItsRange) {
    struct Case {
        const char* option;
        const char* value;
        const char* message;
    };
    // Each value gets past a simpler check. "nan" makes every ordered comparison false, so testing
    // only for too small or too large would let it in; "5s" begins with a valid number, so the
    // whole text has to be read. "-1" and "-inf" start with a dash and must still be taken as the
    // option's value.
    const Case cases[] = {
        {"--seconds", "nan", "--seconds: expected seconds greater than 0 and up to 1000000, not \"nan\""},
        {"--seconds", "inf", "--seconds: expected seconds greater than 0 and up to 1000000, not \"inf\""},
        {"--seconds", "-1", "--seconds: expected seconds greater than 0 and up to 1000000, not \"-1\""},
        {"--seconds", "0", "--seconds: expected seconds greater than 0 and up to 1000000, not \"0\""},
        {"--seconds", "1e7", "--seconds: expected seconds greater than 0 and up to 1000000, not \"1e7\""},
        {"--seconds", "ten", "--seconds: expected seconds greater than 0 and up to 1000000, not \"ten\""},
        {"--seconds", "5s", "--seconds: expected seconds greater than 0 and up to 1000000, not \"5s\""},
        {"--fps", "nan", "--fps: expected frames per second from 1 to 1000, not \"nan\""},
        {"--fps", "-inf", "--fps: expected frames per second from 1 to 1000, not \"-inf\""},
        {"--fps", "0.5", "--fps: expected frames per second from 1 to 1000, not \"0.5\""},
        {"--fps", "1001", "--fps: expected frames per second from 1 to 1000, not \"1001\""},
        {"--scene", "-1", "--scene: expected a build index from 0 to 2147483647, not \"-1\""},
    };
    for (const Case& c : cases) {
        auto p = Parse({c.option, c.value});
        ASSERT_TRUE(std::holds_alternative<int>(p.result)) << c.option << " " << c.value;
        EXPECT_EQ(std::get<int>(p.result), kExitUsage);
        EXPECT_EQ(p.out, "");
        // Only the first line is compared word for word; whatever follows it is held by the limit
        // of 200 characters below.
        EXPECT_EQ(p.err.substr(0, p.err.find('\n')), c.message);
        EXPECT_LT(p.err.size(), 200u) << p.err;
    }
}

TEST(AppOptions, ScreenshotsAreRepeatableTimesAndFiles) {
    // Time 0 is allowed here, unlike for --seconds. The shots stay in the order given, so the one
    // at 2.5 s comes before the one at 0 s.
    auto p = Parse({"--screenshot", "2.5:shots/a.png", "--screenshot", "0:b:c.png"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(p.result)) << p.err;
    const auto& shots = std::get<AppOptions>(p.result).screenshots;
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].at, 2.5);
    EXPECT_EQ(shots[0].file, "shots/a.png");
    EXPECT_EQ(shots[1].at, 0);
    EXPECT_EQ(shots[1].file, "b:c.png");   // the time ends at the first colon

    // In order: no colon, no file, no time, then four times that are not a number, below 0, above
    // 1000000 and followed by a stray letter.
    for (const char* bad : {"a.png", "5:", ":a.png", "nan:a.png", "-1:a.png", "1e7:a.png", "5s:a.png"}) {
        auto refused = Parse({"--screenshot", bad});
        ASSERT_TRUE(std::holds_alternative<int>(refused.result)) << bad;
        EXPECT_EQ(std::get<int>(refused.result), kExitUsage) << bad;
        EXPECT_EQ(refused.err.substr(0, refused.err.find('\n')),
                  std::string("--screenshot: expected TIME:FILE with TIME in seconds from 0 to 1000000, not \"") + bad + "\"");
    }
}

TEST(AppOptions, HelpGoesToStdoutAndAnUnknownOptionToStderr) {
    auto help = Parse({"--help"});
    ASSERT_TRUE(std::holds_alternative<int>(help.result));
    EXPECT_EQ(std::get<int>(help.result), 0);
    // Looks for one option's name only, so the help text can be reworded without breaking the
    // test.
    EXPECT_NE(help.out.find("--input"), std::string::npos);
    EXPECT_EQ(help.err, "");

    auto unknown = Parse({"--colour", "red"});
    ASSERT_TRUE(std::holds_alternative<int>(unknown.result));
    EXPECT_EQ(std::get<int>(unknown.result), kExitUsage);
    EXPECT_EQ(unknown.out, "");
    // The message has to name the option that was not recognised.
    EXPECT_NE(unknown.err.find("--colour"), std::string::npos);
}

}  // namespace
