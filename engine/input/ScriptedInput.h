#pragma once
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

namespace engine {

// One timed input action. `at` is in real seconds since the runtime started (as
// Time::unscaledTime reads them), so a script runs on while the game is paused.
struct InputAction {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp, Acceleration, MouseMove };
    double at = 0;
    Kind kind = Kind::KeyDown;
    int fingerId = 0;
    KeyCode key = KeyCode::None;
    Vector3 value{0, 0, 0};   // a touch or mouse position (x, y), or the acceleration

    std::string Describe() const;   // for log lines: "touch up 1 at 0.500 s"
};

// The input source of tests and of the headless app: timed actions applied at the start of the
// frame they fall in (step 1, through the runtime's input hook), in time order and, at equal
// times, in the order given. Edges last exactly one frame: an action that would hide one (a
// finger lifted on the frame it went down) waits for the next frame, and so does every later
// action for the same finger or key. An action that does not fit (lifting a finger that is not
// down) is logged and skipped.
class ScriptedInput final : public RuntimeService {
public:
    ScriptedInput();   // hooks itself into the current runtime's input step

    // The current runtime's, made and hooked on first use.
    static ScriptedInput& Get();

    void Add(InputAction action);

    void TouchDown(double at, int fingerId, const Vector2& position);
    void TouchMove(double at, int fingerId, const Vector2& position);
    void TouchUp(double at, int fingerId, const Vector2& position);
    void TouchCancel(double at, int fingerId);
    void KeyDown(double at, KeyCode key);
    void KeyUp(double at, KeyCode key);
    void KeyPress(double at, KeyCode key, double holdSeconds = 0);   // down, then up
    void SetAcceleration(double at, const Vector3& acceleration);
    void MouseMove(double at, const Vector2& position);

    size_t Pending() const { return queue.size() - next; }

    void Sample();   // run by the runtime's input hook

private:
    // In time order; the actions before `next` are spent. Spent ones are dropped in bulk, so a
    // frame costs what its own actions cost however long the script is.
    std::vector<InputAction> queue;
    size_t next = 0;
    std::vector<InputAction> held;   // a frame's actions that wait for the next one (reused)
};

}  // namespace engine
