#pragma once
#include "engine/core/Runtime.h"

namespace engine {

// Components on an object with a collider take a finger going down on that collider.
class IColliderPressHandler {
public:
    virtual ~IColliderPressHandler() = default;
    virtual void OnColliderPressed() = 0;
};

// Turns a finger going down on the world into a press of the collider under it: once a frame,
// right after input is sampled, each new touch that no interface widget takes casts a ray from the
// main camera through its screen point, and the active components of the nearest collider's
// object that take presses are called.
class ColliderPresses final : public RuntimeService {
public:
    ColliderPresses();   // hooks itself into the current runtime's frame
    static ColliderPresses& Get();   // of the current runtime, made on first use

    // Presses what lies under a screen point now, as a finger going down there would. True when a
    // collider with a taker was hit.
    static bool PressAt(const Vector2& screen);

private:
    void Process();
};

}  // namespace engine
