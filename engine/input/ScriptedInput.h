#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

namespace engine {

// One timed input action. `at` is in real seconds since the runtime started (as
// Time::unscaledTime reads them), so a script runs on while the game is paused.
struct InputAction {
    enum class Kind {
        TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp, Acceleration, MouseMove,
        // Applied by the game's handler (see ScriptedInput::SetHandler), which knows buttons and kits.
        Press, HoldDown, HoldUp, Aim, Look, Move, Steer, Throttle, Brake,
        Wait,   // holds back every later action until the condition `text` holds
    };
    InputAction() = default;
    InputAction(double at, Kind kind, int fingerId = 0, KeyCode key = KeyCode::None, Vector3 value = {0, 0, 0})
        : at(at), kind(kind), fingerId(fingerId), key(key), value(value) {}

    double at = 0;
    Kind kind = Kind::KeyDown;
    int fingerId = 0;
    KeyCode key = KeyCode::None;
    Vector3 value{0, 0, 0};   // a touch or mouse position (x, y), the acceleration, an axis value
    std::string text;         // a button's object path, an aim target or a wait's condition
    double timeout = 0;       // of a wait: seconds before it fails
    int line = 0;             // of the script entry, for the log (0: not from a script)

    std::string Describe() const;   // for log lines: "touch up 1 at 0.500 s"
    bool IsGameAction() const { return kind >= Kind::Press && kind < Kind::Wait; }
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
    // Neither an action nor a wait is left.
    bool Done() const { return Pending() == 0 && !waiting; }

    // The game's actions (Press to Brake) go to `handler`; false from it fails the script.
    using Handler = std::function<bool(const InputAction&)>;
    void SetHandler(Handler h) { handler = std::move(h); }
    // A wait names one of these; the app registers them before it loads a script.
    void AddCondition(std::string name, std::function<bool()> holds) { conditions[std::move(name)] = std::move(holds); }
    bool HasCondition(const std::string& name) const { return conditions.count(name) > 0; }
    std::vector<std::string> ConditionNames() const;
    // The script's file, for the lines naming a failed step.
    void SetSource(std::string file) { source = std::move(file); }

    // A step that failed (a refused game action, a wait that timed out) ends the script: nothing
    // after it is applied and Failed() stays true.
    bool Failed() const { return failed; }

    void Sample();   // run by the runtime's input hook

private:
    void Fail(const InputAction& a, const std::string& why);
    bool WaitOver(double now);   // true once a pending wait has ended (met or failed)

    // In time order; the actions before `next` are spent. Spent ones are dropped in bulk, so a
    // frame costs what its own actions cost however long the script is.
    std::vector<InputAction> queue;
    size_t next = 0;
    std::vector<InputAction> held;   // a frame's actions that wait for the next one (reused)
    Handler handler;
    std::map<std::string, std::function<bool()>> conditions;
    std::string source = "input";
    bool waiting = false;
    InputAction wait;          // the pending wait, while `waiting`
    double waitSince = 0;
    bool failed = false;
};

}  // namespace engine
