#include "app/Screenshots.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/present/ScreenCapture.h"

namespace hunt::app {
namespace {
constexpr const char kNotTaken[] = "hunt: no screenshot '{}' at {} s: the run ended at {:.2f} s of game time";
constexpr double kEpsilon = 1e-6;   // the frame clock adds float deltas to a double time
}  // namespace

struct Screenshots::State {
    std::vector<ScreenshotRequest> requests;   // by time
    size_t asked = 0;
    size_t written = 0;
    size_t failed = 0;
};

Screenshots::Screenshots(std::vector<ScreenshotRequest> requests) : state(std::make_shared<State>()) {
    std::stable_sort(requests.begin(), requests.end(), [](auto& a, auto& b) { return a.at < b.at; });
    state->requests = std::move(requests);
    if (state->requests.empty()) return;
    // Polled as the frame begins: the time this frame reaches is the last one's plus its delta.
    engine::Runtime::Current().AddFrameTask([s = state] {
        const double reached = engine::Time::timeAsDouble() + engine::Time::deltaTime();
        while (s->asked < s->requests.size() && s->requests[s->asked].at <= reached + kEpsilon) {
            engine::ScreenCapture::CaptureScreenshot(s->requests[s->asked].file, [s](const engine::ScreenshotResult& r) {
                ++(r.written ? s->written : s->failed);   // a failure was logged by the capture
            });
            ++s->asked;
        }
        return s->asked < s->requests.size();
    });
}

bool Screenshots::AllWritten() const {
    for (size_t i = state->asked; i < state->requests.size(); ++i)
        engine::Log::Error(fmt::format(kNotTaken, state->requests[i].file, state->requests[i].at, engine::Time::time()));
    return state->written == state->requests.size();
}

}  // namespace hunt::app
