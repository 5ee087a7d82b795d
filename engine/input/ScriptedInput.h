#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

namespace engine {

class InputState;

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

// What the game's handler made of one of its actions. A bool converts: true applied, false failed.
struct ActionResult {
    enum class Outcome { Applied, Failed, NotYet };
    ActionResult(bool applied = true) : outcome(applied ? Outcome::Applied : Outcome::Failed) {}   // NOLINT: a bool reads as the outcome
    static ActionResult Failure(std::string why) { return {Outcome::Failed, std::move(why)}; }
    // The action's target is not there yet (its scene is still loading): it is tried again next
    // frame, and every later action waits behind it.
    static ActionResult NotYet(std::string why) { return {Outcome::NotYet, std::move(why)}; }

    Outcome outcome;
    std::string why;   // what stood in the way, for the log

private:
    ActionResult(Outcome outcome, std::string why) : outcome(outcome), why(std::move(why)) {}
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

    size_t Pending() const { return queue.size() - next + heldCount; }
    // Neither an action nor a wait is left.
    bool Done() const { return Pending() == 0 && !waiting; }

    // The game's actions (Press to Brake) go to `handler`; a failure from it fails the script.
    using Handler = std::function<ActionResult(const InputAction&)>;
    void SetHandler(Handler h) { handler = std::move(h); }
    // A wait names one of these; the app registers them before it loads a script. `blocker`, when
    // given, says what keeps the condition from holding (empty: nothing it knows of), for the line
    // of a wait that timed out.
    void AddCondition(std::string name, std::function<bool()> holds, std::function<std::string()> blocker = {}) {
        conditions[std::move(name)] = {std::move(holds), std::move(blocker)};
    }
    bool HasCondition(const std::string& name) const { return conditions.count(name) > 0; }
    std::vector<std::string> ConditionNames() const;
    // Nothing of the script is played until `open` holds (the game's start-up has handed over);
    // what fell due meanwhile plays then, and the actions after it keep their distance to it. `why`
    // is what a script that never got going waited for, in the line of a run that ended first.
    // None: it plays from the start.
    void SetStartGate(std::function<bool()> open, std::string why) {
        gate = std::move(open);
        gateWhy = std::move(why);
    }
    // The script's file, for the lines naming a failed step.
    void SetSource(std::string file) { source = std::move(file); }

    // A step that failed (a refused game action, a wait that timed out) ends the script: nothing
    // after it is applied and Failed() stays true.
    bool Failed() const { return failed; }
    // Ends a script that is not played out (the run is over) as a failed step: one error line
    // naming the step it stopped at.
    void FailUnfinished();

    void Sample();   // run by the runtime's input hook

private:
    using Channel = std::pair<int, int>;
    // What became of an action this frame.
    enum class Step {
        Done,      // applied or skipped
        Closing,   // applied, and its channel takes nothing more this frame
        Deferred,  // not applied: it and its channel wait for the next frame
        Stop,      // not applied, and nothing more is this frame (its target is not there yet, or it failed)
    };
    Step Play(InputState& state, const InputAction& a, double now);
    bool PlayHeld(InputState& state, double now);   // false when the frame stops
    void Fail(const InputAction& a, const std::string& why);
    bool WaitOver(double now);   // true once a pending wait has ended (met or failed)

    struct Condition {
        std::function<bool()> holds;
        std::function<std::string()> blocker;
    };

    // In time order; the actions before `next` are spent. Spent ones are dropped in bulk, so a
    // frame costs what its own actions cost however long the script is.
    std::vector<InputAction> queue;
    size_t next = 0;
    // Per channel, the actions that wait for a later frame, in order; a channel with an entry
    // takes no action this frame (an empty entry: its last action closed it). Each frame looks
    // at each held channel once, so many actions on one frame cost each one step, not a rescan.
    std::map<Channel, std::deque<InputAction>> held;
    size_t heldCount = 0;
    double stalledSince = -1;   // when the action at `next` was first not ready, or -1
    std::string notReady;       // why, for the line of a script the run ended in
    Handler handler;
    std::map<std::string, Condition> conditions;
    std::string source = "input";
    bool waiting = false;
    InputAction wait;          // the pending wait, while `waiting`
    double waitSince = 0;
    bool failed = false;
    std::function<bool()> gate;   // while it does not hold, the script has not begun
    std::string gateWhy;
    bool begun = false;
};

}  // namespace engine
