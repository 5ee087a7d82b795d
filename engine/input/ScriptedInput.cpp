#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"

namespace engine {
namespace {
constexpr const char kSkipped[] = "Scripted input {} does not fit the current input and is skipped";
constexpr const char kNoTime[] = "Scripted input without a time is skipped";
// Frame times add up in binary fractions; an action at 0.1 s belongs to the frame ending at 0.1 s.
constexpr double TimeEpsilon = 1e-7;

// Actions on one finger or key keep their order among themselves.
std::pair<int, int> Channel(const InputAction& a) {
    using K = InputAction::Kind;
    switch (a.kind) {
        case K::TouchDown:
        case K::TouchMove:
        case K::TouchUp:
        case K::TouchCancel: return {0, a.fingerId};
        case K::KeyDown:
        case K::KeyUp: return {1, static_cast<int>(a.key)};
        case K::Acceleration: return {2, 0};
        case K::MouseMove: return {3, 0};
    }
    return {4, 0};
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
    }
    return InputState::Change::Refused;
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
    }
    return "input action";
}

ScriptedInput::ScriptedInput() {
    Runtime& rt = Runtime::Current();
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
    if (next > 0 && next * 2 >= queue.size()) {   // drop the spent actions once they are half
        queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(next));
        next = 0;
    }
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
    KeyUp(at + std::max(0.0, hold), key);
}
void ScriptedInput::SetAcceleration(double at, const Vector3& a) {
    Add({at, InputAction::Kind::Acceleration, 0, KeyCode::None, a});
}
void ScriptedInput::MouseMove(double at, const Vector2& p) {
    Add({at, InputAction::Kind::MouseMove, 0, KeyCode::None, {p.x, p.y, 0}});
}

void ScriptedInput::Sample() {
    InputState& state = InputState::Get();
    state.BeginFrame();
    const double now = Time::unscaledTimeAsDouble();
    std::vector<std::pair<int, int>> waiting;   // channels with an action held for next frame
    held.clear();
    size_t due = next;
    for (; due < queue.size() && queue[due].at <= now + TimeEpsilon; ++due) {
        const InputAction& a = queue[due];
        const auto channel = Channel(a);
        if (std::find(waiting.begin(), waiting.end(), channel) != waiting.end()) {
            held.push_back(a);
            continue;
        }
        switch (Apply(state, a)) {
            case InputState::Change::Deferred:
                waiting.push_back(channel);
                held.push_back(a);
                break;
            case InputState::Change::Refused: Log::Warning(fmt::format(kSkipped, a.Describe())); break;
            case InputState::Change::Applied: break;
        }
    }
    // The held actions, still in time order and no later than the rest, close the spent range.
    next = due - held.size();
    std::copy(held.begin(), held.end(), queue.begin() + static_cast<std::ptrdiff_t>(next));
    if (next == queue.size()) {
        queue.clear();
        next = 0;
    }
}

}  // namespace engine
