#pragma once
#include "engine/math/Math.h"
#include "engine/present/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Conversions between screen pixels and rectangles. `cam` is the canvas's event camera, or null
// for an overlay canvas, whose world units are screen pixels.
class RectTransformUtility {
public:
    // The point of the rectangle's plane under a screen point; false when the plane is edge-on.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screen, const Camera* cam,
                                                   Vector3& world);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen, const Camera* cam,
                                                   Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen, const Camera* cam);
    static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& world);
};

}  // namespace engine::ui
