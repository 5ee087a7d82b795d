#pragma once
// Runs the game's build headless for the app: the run loop and its one-line summary.
#include <cstdint>
#include <iosfwd>

#include "app/AppOptions.h"

namespace hunt::app {

// A run of `seconds` at `fps` as whole frames of 1 / fps and, when the time is not a whole number
// of them, one shorter last frame. Counted, not summed, so a long run has exactly its frames.
struct FramePlan {
    int64_t wholeFrames = 0;
    double lastFrame = 0;   // seconds of the shorter last frame, 0 when there is none
    int64_t Frames() const { return wholeFrames + (lastFrame > 0 ? 1 : 0); }
};
FramePlan PlanFrames(double seconds, double fps);

// Runs the build as the options say and returns the exit code. The game's log goes to `out`
// (warnings and errors to `err`); the summary line goes to `out` even when quiet.
int RunApp(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace hunt::app
