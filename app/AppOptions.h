#pragma once
// The command line of the headless app.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace hunt::app {

// A picture of the screen to take once game time reaches `at` seconds (--screenshot TIME:FILE).
struct ScreenshotRequest {
    double at = 0;
    std::string file;
};

struct AppOptions {
    double seconds = 10;
    bool secondsGiven = false;   // else a run with a script lasts until the script is played out
    std::optional<uint32_t> seed;
    bool realTime = false;
    double fps = 60;
    int scene = 0;
    std::string prefs;
    std::string assets;
    std::string input;
    bool quiet = false;
    bool check = false;   // check the build's data instead of running it
    std::vector<ScreenshotRequest> screenshots;
};

// Bounds of the numeric options. Together they keep a run's frame count within an int.
constexpr double kMaxSeconds = 1'000'000;
constexpr double kMinFps = 1;
constexpr double kMaxFps = 1000;
// A script's run without --seconds ends with the script, or at the latest after this.
constexpr double kScriptSeconds = 3600;

// Exit codes: a bad command line or a bad input script is a usage error; a step of the script
// that fails while playing fails the run.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// The options, or the exit code once help or the error has been written (help to `out`, errors to
// `err`).
std::variant<AppOptions, int> ParseAppOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace hunt::app
