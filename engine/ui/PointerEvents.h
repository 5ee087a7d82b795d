#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
}

namespace engine::ui {

// What a widget learns of one finger: where it is, where it went down and what it pressed.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0, 0};
    Vector2 delta{0, 0};
    Vector2 pressPosition{0, 0};
    Ref<GameObject> pointerPress;   // the object that took the press
    Ref<GameObject> pointerDrag;    // the object being dragged
    const Camera* pressEventCamera = nullptr;   // of the canvas under the press; null for an overlay
    bool dragging = false;
};

// Widgets take the events they implement; the event system sends each to the first object, from
// the one hit upwards, that has a component taking it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine::ui
