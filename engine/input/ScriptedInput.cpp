/*
 * Plays a queue of timed input actions into the frame's input state, or through the game's handler
 * for actions that belong to the game. Adding an action files it by time; the hook installed in
 * the runtime then calls Sample, which opens the frame, checks the start gate and any pending
 * wait, replays actions held from earlier frames and finally takes what is due from the queue.
 * Play reports how each action fared, and that answer decides whether it is spent, held back on
 * its finger or key, or stops the frame. A wait, a stall or a late start moves the times of the
 * actions still queued, so their spacing survives. Fail empties everything and leaves the script
 * stopped.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Echo.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"

namespace engine {
namespace {
constexpr const char kSkipped[] = "Scripted input {} does not fit the current input and is skipped";
constexpr const char kNoTime[] = "Scripted input without a time is skipped";
// The slots are filled by Fail in this order: the source name, the action's line and the reason.
constexpr const char kStepFailed[] = "{}: line {}: {}; the script stops";
constexpr const char kActionFailed[] = "{} did not succeed";
constexpr const char kActionFailedWhy[] = "{} did not succeed: {}";
constexpr const char kUnfinished[] = "the run ended before the script was played out, at {}";
constexpr const char kNotReady[] = " ({})";
constexpr const char kTimedOut[] = "the wait for \"{}\" was not met within {} s";
constexpr const char kNoCondition[] = "\"{}\" is not a condition";
// Frame times add up in binary fractions; an action at 0.1 s belongs to the frame ending at 0.1 s.
constexpr double TimeEpsilon = 1e-7;

// Actions on one finger or key keep their order among themselves.
std::pair<int, int> ChannelOf(const InputAction& a) {
    using K = InputAction::Kind;
    // The first number keeps the groups apart, so finger 27 is {0, 27} and Escape, whose code is
    // also 27, is {1, 27}.
    switch (a.kind) {
        case K::TouchDown:
        case K::TouchMove:
        case K::TouchUp:
        case K::TouchCancel: return {0, a.fingerId};
        case K::KeyDown:
        case K::KeyUp: return {1, static_cast<int>(a.key)};
        case K::Acceleration: return {2, 0};
        case K::MouseMove: return {3, 0};
        case K::HoldDown:
        case K::HoldUp: return {5, 0};   // a hold lasts at least the frame it began in
        default: return {4, static_cast<int>(a.kind)};
    }
}

InputState::Change Apply(InputState& s, const InputAction& a) {
    using K = InputAction::Kind;
    const Vector2 p{a.value.x, a.value.y};
    switch (a.kind) {
        case K::TouchDown: return s.TouchDown(a.fingerId, p);
        case K::TouchMove: return s.TouchMove(a.fingerId, p);
        case K::TouchUp: return s.TouchUp(a.fingerId, p);
        case K::TouchCancel: return s.TouchCancel(a.fingerId);
        case K::KeyDown: return s.KeyDown(a.key);
        case K::KeyUp: return s.KeyUp(a.key);
        case K::Acceleration: s.SetAcceleration(a.value); return InputState::Change::Applied;
        case K::MouseMove: s.SetMousePosition(p); return InputState::Change::Applied;
        default: return InputState::Change::Refused;   // the game's actions go to the handler
    }
}
}  // namespace

std::string InputAction::Describe() const {
    switch (kind) {
        case Kind::TouchDown: return fmt::format("touch down {} at {:.3f} s", fingerId, at);
        case Kind::TouchMove: return fmt::format("touch move {} at {:.3f} s", fingerId, at);
        case Kind::TouchUp: return fmt::format("touch up {} at {:.3f} s", fingerId, at);
        case Kind::TouchCancel: return fmt::format("touch cancel {} at {:.3f} s", fingerId, at);
        case Kind::KeyDown: return fmt::format("key down {} at {:.3f} s", KeyCodeName(key), at);
        case Kind::KeyUp: return fmt::format("key up {} at {:.3f} s", KeyCodeName(key), at);
        case Kind::Acceleration: return fmt::format("acceleration at {:.3f} s", at);
        case Kind::MouseMove: return fmt::format("mouse move at {:.3f} s", at);
        case Kind::Press: return fmt::format("press {} at {:.3f} s", Echo(text), at);
        case Kind::HoldDown: return fmt::format("hold {} at {:.3f} s", Echo(text), at);
        case Kind::HoldUp: return fmt::format("release {} at {:.3f} s", Echo(text), at);
        // An aim without text carries no target name, so the line leaves the name out.
        case Kind::Aim: return text.empty() ? fmt::format("aim at {:.3f} s", at) : fmt::format("aim at {} at {:.3f} s", Echo(text), at);
        case Kind::Look: return fmt::format("look at {:.3f} s", at);
        case Kind::Move: return fmt::format("move at {:.3f} s", at);
        case Kind::Steer: return fmt::format("steer at {:.3f} s", at);
        case Kind::Throttle: return fmt::format("throttle at {:.3f} s", at);
        case Kind::Brake: return fmt::format("brake at {:.3f} s", at);
        case Kind::Wait: return fmt::format("wait for {} at {:.3f} s", Echo(text), at);
    }
    return "input action";
}

ScriptedInput::ScriptedInput() {
    Runtime& rt = Runtime::Current();
    // The hook already installed is kept and runs before this one, so adding scripted input does
    // not displace it.
    std::function<void()> previous = std::move(rt.sampleInput);
    rt.sampleInput = [this, previous = std::move(previous)] {
        if (previous) previous();
        Sample();
    };
}

ScriptedInput& ScriptedInput::Get() { return Runtime::Current().Service<ScriptedInput>(); }

void ScriptedInput::Add(InputAction action) {
    if (std::isnan(action.at)) {   // it could never be ordered among the others
        Log::Warning(kNoTime);
        return;
    }
    // What remains is then no longer than what is dropped, so the moves an erase costs are paid
    // for by actions already played. With 10 entries and next at 5, five are dropped and five move
    // down.
    if (next > 0 && next * 2 >= queue.size()) {   // drop the spent actions once they are half
        queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(next));
        next = 0;
    }
    // The search starts at `next`, so an action whose time has already passed lands among the
    // unplayed ones and is not lost with the spent. The upper bound puts equal times after those
    // already there, which keeps the order they were given in.
    auto at = std::upper_bound(queue.begin() + static_cast<std::ptrdiff_t>(next), queue.end(), action.at,
                               [](double t, const InputAction& a) { return t < a.at; });
    queue.insert(at, std::move(action));
}

void ScriptedInput::TouchDown(double at, int id, const Vector2& p) {
    Add({at, InputAction::Kind::TouchDown, id, KeyCode::None, {p.x, p.y, 0}});
}
void ScriptedInput::TouchMove(double at, int id, const Vector2& p) {
    Add({at, InputAction::Kind::TouchMove, id, KeyCode::None, {p.x, p.y, 0}});
}
void ScriptedInput::TouchUp(double at, int id, const Vector2& p) {
    Add({at, InputAction::Kind::TouchUp, id, KeyCode::None, {p.x, p.y, 0}});
}
void ScriptedInput::TouchCancel(double at, int id) { Add({at, InputAction::Kind::TouchCancel, id, KeyCode::None, {}}); }
void ScriptedInput::KeyDown(double at, KeyCode key) { Add({at, InputAction::Kind::KeyDown, 0, key, {}}); }
void ScriptedInput::KeyUp(double at, KeyCode key) { Add({at, InputAction::Kind::KeyUp, 0, key, {}}); }
void ScriptedInput::KeyPress(double at, KeyCode key, double hold) {
    KeyDown(at, key);
    // A negative hold counts as 0. Both actions then share one time, and being added second keeps
    // the release behind the press.
    KeyUp(at + std::max(0.0, hold), key);
}
void ScriptedInput::SetAcceleration(double at, const Vector3& a) {
    Add({at, InputAction::Kind::Acceleration, 0, KeyCode::None, a});
}
void ScriptedInput::MouseMove(double at, const Vector2& p) {
    Add({at, InputAction::Kind::MouseMove, 0, KeyCode::None, {p.x, p.y, 0}});
}

std::vector<std::string> ScriptedInput::ConditionNames() const {
    std::vector<std::string> names;
    for (auto& [name, holds] : conditions) names.push_back(name);
    return names;
}

// The log line comes first because `a` may live in `queue` or `held`, which are emptied below. For
// the same reason a caller must not touch its action once this returns.
void ScriptedInput::Fail(const InputAction& a, const std::string& why) {
    Log::Error(fmt::format(kStepFailed, source, a.line, why));
    failed = true;
    waiting = false;
    queue.clear();
    next = 0;
    held.clear();
    heldCount = 0;
}

void ScriptedInput::FailUnfinished() {
    if (failed || Done()) return;
    // Looks for the earliest step still open: the pending wait, then the first action held on a
    // channel, then the next one in the queue. Held lists can be empty, as a closed channel keeps
    // an entry without actions.
    const InputAction* at = waiting ? &wait : nullptr;
    for (auto& [channel, actions] : held)
        if (!at && !actions.empty()) at = &actions.front();
    if (!at && next < queue.size()) at = &queue[next];
    if (!at) return;
    std::string why = fmt::format(kUnfinished, at->Describe());
    // `notReady` is what the start gate or the handler last gave as its reason; a pending wait is
    // already named in full by its own description.
    if (!waiting && !notReady.empty()) why += fmt::format(kNotReady, notReady);
    Fail(*at, why);
}

// True means only that the wait no longer blocks. It may have failed, so Sample checks `failed`
// again before it plays anything.
bool ScriptedInput::WaitOver(double now) {
    const double waited = now - waitSince;
    bool met = false;
    if (wait.text == "time") {
        // For a pause, `timeout` is its length and not a limit. The name is handled before the
        // lookup, so a condition registered as "time" is not consulted.
        met = waited + TimeEpsilon >= wait.timeout;
    } else {
        auto it = conditions.find(wait.text);
        if (it == conditions.end()) {
            Fail(wait, fmt::format(kNoCondition, Echo(wait.text)));
            return true;
        }
        // The condition is asked before the time limit is checked, so one that comes true on a
        // late frame still counts as met.
        met = it->second.holds();
        if (!met && waited > wait.timeout + TimeEpsilon) {
            std::string why = fmt::format(kTimedOut, Echo(wait.text), wait.timeout);
            if (it->second.blocker)
                if (std::string blocker = it->second.blocker(); !blocker.empty()) why += ": " + blocker;
            Fail(wait, why);
            return true;
        }
    }
    if (!met) return false;
    // The rest of the script was timed as if the wait ended at once: it moves by the time waited.
    const double shift = now - (wait.at + (wait.text == "time" ? wait.timeout : 0));
    for (size_t i = next; i < queue.size(); ++i) queue[i].at += shift;
    waiting = false;
    return true;
}

// Leaves the action where it is: the caller advances `next` or pops the held list according to the
// step returned. Only a failure changes the lists from here.
ScriptedInput::Step ScriptedInput::Play(InputState& state, const InputAction& a, double now) {
    if (a.IsGameAction()) {
        // With no handler set, a game action counts as failed and ends the script.
        const ActionResult result = handler ? handler(a) : ActionResult(false);
        switch (result.outcome) {
            case ActionResult::Outcome::Applied: break;
            case ActionResult::Outcome::NotYet:
                // Only the first refusal is recorded, so the later shift covers the whole stall
                // and not just its last frame.
                if (stalledSince < 0) stalledSince = now;
                notReady = result.why;
                return Step::Stop;
            case ActionResult::Outcome::Failed:
                Fail(a, result.why.empty() ? fmt::format(kActionFailed, a.Describe())
                                           : fmt::format(kActionFailedWhy, a.Describe(), result.why));
                return Step::Stop;
        }
        return a.kind == InputAction::Kind::HoldDown ? Step::Closing : Step::Done;
    }
    switch (Apply(state, a)) {
        case InputState::Change::Deferred: return Step::Deferred;
        // Unlike a failed game action, a change the input state refuses costs a warning and the
        // script goes on.
        case InputState::Change::Refused: Log::Warning(fmt::format(kSkipped, a.Describe())); break;
        case InputState::Change::Applied: break;
    }
    return Step::Done;
}

bool ScriptedInput::PlayHeld(InputState& state, double now) {
    for (auto it = held.begin(); it != held.end();) {
        auto& actions = it->second;
        bool closed = false;
        while (!actions.empty() && !closed) {
            const Step step = Play(state, actions.front(), now);
            // After a failure `it` and `actions` point into a cleared map, so neither may be used.
            // When the target is merely not ready, the action stays at the front for the next
            // frame.
            if (step == Step::Stop) return false;   // a failure has emptied every list
            if (step == Step::Deferred) {
                closed = true;
                continue;
            }
            actions.pop_front();
            --heldCount;
            closed = step == Step::Closing;
        }
        // A closed channel keeps its entry even when its list is now empty, which makes Sample
        // hold back further actions on it this frame. An empty entry left from the last frame
        // skips the loop and is erased here.
        if (closed)
            ++it;
        else
            it = held.erase(it);
    }
    return true;
}

void ScriptedInput::Sample() {
    InputState& state = InputState::Get();
    // Comes before every early return, so the last frame's edges end even while the script is
    // gated, waiting or failed.
    state.BeginFrame();
    if (failed) return;
    const double now = Time::unscaledTimeAsDouble();
    if (!begun) {
        if (gate && !gate()) {
            notReady = gateWhy;
            return;
        }
        begun = true;
        // What fell due while the gate was shut plays now; the actions after it keep their distance.
        if (!notReady.empty() && next < queue.size() && queue[next].at < now) {
            // If the gate opens at 3 s and the first action was due at 1 s, the shift is 2: that
            // action plays now and one at 1.5 s moves to 3.5 s.
            const double shift = now - queue[next].at;
            for (size_t i = next; i < queue.size(); ++i) queue[i].at += shift;
        }
        notReady.clear();
    }
    // A wait that is met falls through, so actions due at its end play on this same frame.
    if (waiting && !WaitOver(now)) return;
    if (failed) return;
    // Actions held from earlier frames go first: they are earlier than anything due now.
    if (!PlayHeld(state, now)) return;
    while (next < queue.size() && queue[next].at <= now + TimeEpsilon) {
        InputAction& a = queue[next];
        if (a.kind == InputAction::Kind::Wait) {
            // Actions held for the next frame go first; the wait begins after them.
            if (heldCount > 0) break;
            waiting = true;
            // The wait is copied out because its place in the queue is spent at once and may be
            // dropped. It is first tested on the next frame, even if its condition already holds.
            wait = a;
            waitSince = now;
            ++next;
            break;
        }
        const Channel channel = ChannelOf(a);
        // The channel is held, so the action joins the back of its list and the queue moves on;
        // other fingers and keys are not delayed.
        if (auto h = held.find(channel); h != held.end()) {
            h->second.push_back(std::move(a));
            ++heldCount;
            ++next;
            continue;
        }
        const Step step = Play(state, a, now);
        // `next` stays put, so an action whose target is not ready is tried again next frame with
        // everything later behind it.
        if (step == Step::Stop) return;
        if (step == Step::Deferred) {
            held[channel].push_back(std::move(a));
            ++heldCount;
        } else if (step == Step::Closing) {
            // Creates an empty entry, which closes the channel for the rest of the frame.
            held[channel];
        }
        ++next;
        if (stalledSince >= 0) {
            // The action waited for its scene; the ones after it keep their distance to it.
            const double shift = now - stalledSince;
            for (size_t i = next; i < queue.size(); ++i) queue[i].at += shift;
            stalledSince = -1;
            notReady.clear();
        }
    }
    if (next == queue.size()) {
        queue.clear();
        next = 0;
    }
}

}  // namespace engine
