/*
 * Turns the command line into an AppOptions, or into an exit code once CLI11 has written the help
 * or an error. The two helpers at the top are attached to the options as validators, so a bad
 * number or screenshot text is refused inside app.parse and the code after it can rely on checked
 * values. CLI11 writes into one local AppOptions by reference; what needs a second step (whether
 * --seconds and --seed were given, the screenshot requests) is filled in between the parse and the
 * return.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <ostream>

namespace hunt::app {
namespace {

// A number in [low, high] (or (low, high] when `lowOpen`), the whole text and finite: CLI11's own
// checks let "nan" and "inf" through and print an unbounded range as 309 digits.
CLI::Validator NumberIn(double low, double high, bool lowOpen, const char* what) {
    // For --seconds this reads "seconds greater than 0 and up to 1000000", for --fps "frames per
    // second from 1 to 1000".
    const std::string range =
        fmt::format("{} {} to {}", what, lowOpen ? fmt::format("greater than {} and up", low) : fmt::format("from {}", low), high);
    // The captures are copies because CLI11 keeps the validator and calls it during the parse,
    // long after this function has returned.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double v = 0;
            const char* end = text.data() + text.size();
            auto [stop, ec] = std::from_chars(text.data(), end, v);
            // from_chars stops at the first character it cannot use, so "10s" yields 10 but leaves
            // `stop` short of `end` and is refused. With `lowOpen` a value equal to `low` fails: 0
            // is no run length, while 1 is a valid frame rate.
            const bool ok = ec == std::errc() && stop == end && std::isfinite(v) && (lowOpen ? v > low : v >= low) && v <= high;
            return ok ? std::string() : fmt::format("expected {}, not \"{}\"", range, text);
        },
        "", "");
}

// "TIME:FILE": TIME in seconds of game time (up to the first colon), FILE not empty.
std::optional<ScreenshotRequest> ParseScreenshot(const std::string& text) {
    const size_t colon = text.find(':');
    // Refuses a text without a colon and one that ends at its first colon, such as "5:".
    if (colon == std::string::npos || colon + 1 >= text.size()) return std::nullopt;
    double at = 0;
    const char* end = text.data() + colon;
    auto [stop, ec] = std::from_chars(text.data(), end, at);
    // from_chars reads "nan" as a number, and NaN passes both range comparisons, hence the
    // isfinite test. An empty TIME, as in ":a.png", already fails in from_chars.
    if (ec != std::errc() || stop != end || !std::isfinite(at) || at < 0 || at > kMaxSeconds) return std::nullopt;
    // Later colons belong to the file name: "12.5:shots/a:b.png" gives 12.5 s and "shots/a:b.png".
    return ScreenshotRequest{at, text.substr(colon + 1)};
}

}  // namespace

std::variant<AppOptions, int> ParseAppOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    AppOptions o;
    CLI::App app{"Runs the hunting game headless from the first scene of its build and prints a summary:\n"
                 "the frames run, the game time, the scene it ended in, the money before and after, the kills\n"
                 "by kind, the trunk and the seed (with the game's log unless --quiet).\n"
                 "Time is simulated unless --real-time is given; the run ends after --seconds, when the game quits or\n"
                 "when the input script is played out or fails."};
    // The option is kept to ask after the parse whether it was given; the value alone cannot tell
    // "--seconds 10" from the default.
    auto* seconds = app.add_option("-s,--seconds", o.seconds,
                   fmt::format("How long to run, in seconds of game time, above 0 and up to {} (default 10; with "
                               "--input, until the script is played out, at most {} s)", kMaxSeconds, kScriptSeconds))
        ->check(NumberIn(0, kMaxSeconds, true, "seconds"));
    // Parsed into a plain number and copied to the optional only when given, so --seed 0 stays
    // distinct from no seed at all.
    uint32_t seed = 0;
    auto* seedOption = app.add_option("--seed", seed, "Seed of the random source, so a run can be played again alike "
                                                      "(default: a fresh one, printed at the end)");
    app.add_flag("--real-time", o.realTime, "Run on the wall clock instead of simulated time");
    app.add_option("--fps", o.fps, fmt::format("Frames per second, from {} to {} (default 60)", kMinFps, kMaxFps))
        ->check(NumberIn(kMinFps, kMaxFps, false, "frames per second"));
    // The upper bound is INT_MAX because the index is stored in an int.
    app.add_option("--scene", o.scene, "Build index of the scene to start from (default 0)")
        ->check(NumberIn(0, INT_MAX, false, "a build index"));
    app.add_option("--prefs", o.prefs,
                   "The saved profile's file (default: $HUNT_PREFS, else ~/.local/share/hunt/prefs.db)");
    app.add_option("--assets", o.assets, "The assets folder holding build.json and resources/ (default: the source tree's)");
    app.add_option("--input", o.input,
                   "A JSON file of timed input actions: keys, touches, tilt, buttons by object path, walking, aiming, "
                   "driving and waits for moments of the hunt (see assets/input/demo.json and "
                   "engine/input/InputScript.h); a failing step ends the run with exit code 1");
    app.add_flag("-q,--quiet", o.quiet, "Print only the closing summary and errors");
    app.add_flag("--check", o.check,
                 "Load every scene of the build, every resource, the catalogues and each language's texts instead of "
                 "running, print every fault found and exit with code 1 if there was any");
    // Holds the raw texts until the parse is over; CLI11 fills it by reference, so it has to live
    // as long as `app` is parsing.
    std::vector<std::string> screenshots;
    // A vector option would otherwise also swallow the arguments that follow;
    // allow_extra_args(false) makes each --screenshot take one value.
    app.add_option("--screenshot", screenshots,
                   fmt::format("TIME:FILE: once game time reaches TIME seconds (0 to {}), draw what the cameras see "
                               "and the interface on top into the PNG file FILE; may be given again for more "
                               "pictures; one not written fails the run", kMaxSeconds))
        ->allow_extra_args(false)
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return ParseScreenshot(text) ? std::string()
                                             : fmt::format("expected TIME:FILE with TIME in seconds from 0 to {}, not \"{}\"",
                                                           kMaxSeconds, text);
            },
            "", ""));
    try {
        app.parse(argc, argv);
        o.secondsGiven = seconds->count() > 0;
        if (seedOption->count() > 0) o.seed = seed;
        // The dereference relies on the validator above having accepted each text with this same
        // function.
        for (const std::string& text : screenshots) o.screenshots.push_back(*ParseScreenshot(text));
    } catch (const CLI::ParseError& e) {
        // CLI11 throws for --help too, with the Success code, so help ends in 0 and every other
        // parse error becomes kExitUsage, whatever CLI11's own number for it.
        const int code = app.exit(e, out, err);
        return code == static_cast<int>(CLI::ExitCodes::Success) ? 0 : kExitUsage;
    }
    return o;
}

}  // namespace hunt::app
