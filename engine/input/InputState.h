#pragma once
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// What the input devices report this frame: touches, keys held and their edges, the
// accelerometer and the mouse. An input source (the scripted one, a device) opens each frame
// with BeginFrame and then applies changes; a change that would hide an edge of this frame (a
// finger lifted on the frame it went down, a key pressed again on the frame it was released)
// is refused as Deferred, so the source applies it next frame.
class InputState final : public RuntimeService {
public:
    enum class Change { Applied, Deferred, Refused };

    static InputState& Get();    // of the current runtime, made on first use
    static InputState* Find();   // null while there is none

    void BeginFrame();

    Change TouchDown(int fingerId, const Vector2& position);
    Change TouchMove(int fingerId, const Vector2& position);
    Change TouchUp(int fingerId, const Vector2& position);
    Change TouchCancel(int fingerId);
    Change KeyDown(KeyCode key);
    Change KeyUp(KeyCode key);
    void SetAcceleration(const Vector3& a) { accel = a; }
    void SetMousePosition(const Vector2& p) { mouse = p; }

    const std::vector<Touch>& touches() const { return touchList; }
    bool Held(KeyCode key) const { return held.count(key) != 0; }
    bool WentDown(KeyCode key) const { return down.count(key) != 0; }
    bool WentUp(KeyCode key) const { return up.count(key) != 0; }
    Vector3 acceleration() const { return accel; }
    Vector2 mousePosition() const { return mouse; }

private:
    int IndexOf(int fingerId) const;
    Change Lift(int fingerId, const Vector2& position, TouchPhase phase);
    Change MoveTo(int fingerId, const Vector2& position, std::optional<TouchPhase> phase);

    std::vector<Touch> touchList;       // in the order the fingers went down
    std::vector<Vector2> frameStart;    // each touch's position when the frame began
    std::set<KeyCode> held, down, up;
    Vector3 accel{0, 0, 0};
    Vector2 mouse{0, 0};
};

}  // namespace engine
