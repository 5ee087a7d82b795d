/*
 * Derives a rectangle's size and place from its anchors, pivot and sizeDelta, with the transform's
 * local position as the only stored position. Sizes are worked out up the chain of parents on each
 * call and nothing is cached. When a parent is resized, the local position therefore stays while
 * the anchored position read from it may change.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::size() const {
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->size() : Vector2{0, 0};
    // Anchors 0 and 1 in a parent 200 wide with a sizeDelta of -20 give 180.
    return sizeDelta + (anchorMax - anchorMin) * parentSize;
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return {0, 0};
    const Rect p = parent->rect();
    const Vector2 lo = p.min() + anchorMin * p.size();
    const Vector2 hi = p.min() + anchorMax * p.size();
    return lo + (hi - lo) * pivot;
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 local = transform().localPosition();
    return Vector2{local.x, local.y} - AnchorReference();
}

void RectTransform::anchoredPosition(const Vector2& p) {
    const Vector3 local = transform().localPosition();
    const Vector2 at = AnchorReference() + p;
    transform().localPosition({at.x, at.y, local.z});
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta * pivot; }

void RectTransform::offsetMin(const Vector2& v) {
    const Vector2 shift = v - offsetMin();
    // Shrinking by the shift and moving the pivot by its 1 - pivot share keeps the upper-right
    // corner still. With pivot 0.5, sizeDelta 100 and position 0, raising offsetMin from -50 to
    // -30 gives 80 and 10, so offsetMax stays 50.
    sizeDelta -= shift;
    anchoredPosition(anchoredPosition() + shift * (Vector2{1, 1} - pivot));
}

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta * (Vector2{1, 1} - pivot); }

void RectTransform::offsetMax(const Vector2& v) {
    const Vector2 shift = v - offsetMax();
    sizeDelta += shift;
    anchoredPosition(anchoredPosition() + shift * pivot);
}

void RectTransform::SetSize(const Vector2& wanted) { sizeDelta += wanted - size(); }

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    const Rect r = rect();
    const Transform& t = transform();
    corners[0] = t.TransformPoint({r.x, r.y, 0});
    corners[1] = t.TransformPoint({r.x, r.y + r.height, 0});
    corners[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

}  // namespace engine::ui
