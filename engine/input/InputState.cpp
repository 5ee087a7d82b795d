/*
 * Holds the touches and keys of the current frame and changes them through calls that answer at
 * once. BeginFrame retires what the last frame finished. After that a change is applied, deferred
 * because this frame still shows an edge it would hide, or refused because it does not fit the
 * state. touchList and frameStart run in parallel, so an entry is added to or erased from both at
 * the same index.
 */
#include "engine/input/InputState.h"

namespace engine {

InputState& InputState::Get() { return Runtime::Current().Service<InputState>(); }

InputState* InputState::Find() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->FindService<InputState>() : nullptr;
}

void InputState::BeginFrame() {
    // Goes from the back so that an erase shifts just the entries already looked at.
    for (size_t i = touchList.size(); i-- > 0;) {
        TouchPhase p = touchList[i].phase;
        if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
            touchList.erase(touchList.begin() + static_cast<std::ptrdiff_t>(i));
            frameStart.erase(frameStart.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Began becomes Stationary here, which is what limits it to one frame.
    for (size_t i = 0; i < touchList.size(); ++i) {
        touchList[i].phase = TouchPhase::Stationary;
        touchList[i].deltaPosition = {0, 0};
        frameStart[i] = touchList[i].position;
    }
    // held stays: a key remains held across frames until KeyUp.
    down.clear();
    up.clear();
}

int InputState::IndexOf(int fingerId) const {
    for (size_t i = 0; i < touchList.size(); ++i)
        if (touchList[i].fingerId == fingerId) return static_cast<int>(i);
    return -1;
}

InputState::Change InputState::TouchDown(int fingerId, const Vector2& position) {
    int i = IndexOf(fingerId);
    // A finger that left this frame is listed until the next BeginFrame, so its id can't be reused
    // before then.
    if (i >= 0) {
        TouchPhase p = touchList[static_cast<size_t>(i)].phase;
        return p == TouchPhase::Ended || p == TouchPhase::Canceled ? Change::Deferred : Change::Refused;
    }
    Touch t;
    t.fingerId = fingerId;
    t.position = position;
    t.phase = TouchPhase::Began;
    touchList.push_back(t);
    frameStart.push_back(position);
    return Change::Applied;
}

InputState::Change InputState::TouchMove(int fingerId, const Vector2& position) {
    return MoveTo(fingerId, position, std::nullopt);
}

InputState::Change InputState::Lift(int fingerId, const Vector2& position, TouchPhase phase) {
    return MoveTo(fingerId, position, phase);
}

// A finger that went down this frame keeps its Began phase for the frame: later changes wait.
InputState::Change InputState::MoveTo(int fingerId, const Vector2& position, std::optional<TouchPhase> phase) {
    int i = IndexOf(fingerId);
    if (i < 0) return Change::Refused;
    Touch& t = touchList[static_cast<size_t>(i)];
    if (t.phase == TouchPhase::Began) return Change::Deferred;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return Change::Refused;
    t.position = position;
    // Measured from the frame's start, not the last move: from x 10, moves to 12 and then 15 give
    // 5, not 3.
    t.deltaPosition = position - frameStart[static_cast<size_t>(i)];
    if (phase)
        t.phase = *phase;
    else
        t.phase = t.deltaPosition == Vector2{0, 0} ? TouchPhase::Stationary : TouchPhase::Moved;
    return Change::Applied;
}

InputState::Change InputState::TouchUp(int fingerId, const Vector2& position) {
    return Lift(fingerId, position, TouchPhase::Ended);
}

InputState::Change InputState::TouchCancel(int fingerId) {
    int i = IndexOf(fingerId);
    // A cancel brings no position, so the last one is kept. The zero for an unknown finger is
    // never stored, as MoveTo refuses it.
    Vector2 where = i >= 0 ? touchList[static_cast<size_t>(i)].position : Vector2{0, 0};
    return Lift(fingerId, where, TouchPhase::Canceled);
}

InputState::Change InputState::KeyDown(KeyCode key) {
    // Tested before held, because a key released this frame is no longer held and would otherwise
    // show both edges at once.
    if (up.count(key)) return Change::Deferred;
    if (held.count(key)) return Change::Refused;
    held.insert(key);
    down.insert(key);
    return Change::Applied;
}

InputState::Change InputState::KeyUp(KeyCode key) {
    if (down.count(key)) return Change::Deferred;
    if (!held.count(key)) return Change::Refused;
    held.erase(key);
    up.insert(key);
    return Change::Applied;
}

}  // namespace engine
