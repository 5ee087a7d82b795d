/*
 * Scrolls content by measuring it in the view's frame, limiting the wanted shift there and moving
 * the content's transform in world space. Dragging and setting normalizedPosition both end in
 * MoveContent, which tells the listeners. OnDrag does nothing until OnBeginDrag has found a
 * starting point, and each call then applies the step since the last one.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {
namespace {

// 0..1 of where the content's edge stands between its two extremes; 0 when it cannot move.
float Fraction(float viewMin, float contentMin, float slack) {
    // Written as a negation so that a slack that is not a number gives 0 as well.
    if (!(slack > 0)) return 0;
    // Content 300 wide in a view 100 wide has a slack of 200; with its left edge 50 before the
    // view's, this is 0.25.
    return Math::Clamp01((viewMin - contentMin) / slack);
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (auto* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::ContentInView(Rect& out) const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return false;
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    const Vector3 lo = v->transform().InverseTransformPoint(corners[0]);
    const Vector3 hi = v->transform().InverseTransformPoint(corners[2]);
    if (!std::isfinite(lo.x) || !std::isfinite(hi.x) || !std::isfinite(lo.y) || !std::isfinite(hi.y)) return false;
    // A negative scale can swap the two corners, so the lower edge and the size are taken
    // regardless of their order.
    out = {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect c;
    if (!ContentInView(c)) return {0, 0};
    const Rect v = View()->rect();
    return {Fraction(v.x, c.x, c.width - v.width), Fraction(v.y, c.y, c.height - v.height)};
}

void ScrollRect::normalizedPosition(const Vector2& wanted) {
    Rect c;
    if (!ContentInView(c)) return;
    const Rect v = View()->rect();
    Vector2 delta{0, 0};
    const float sx = c.width - v.width, sy = c.height - v.height;
    // The reverse of Fraction: 0.25 of a slack of 200 puts the content's edge 50 before the
    // view's. An axis that fits, or is given no number, stays put.
    if (sx > 0 && !std::isnan(wanted.x)) delta.x = (v.x - Math::Clamp01(wanted.x) * sx) - c.x;
    if (sy > 0 && !std::isnan(wanted.y)) delta.y = (v.y - Math::Clamp01(wanted.y) * sy) - c.y;
    MoveContent(delta);
}

void ScrollRect::MoveContent(const Vector2& viewDelta) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v || (viewDelta.x == 0 && viewDelta.y == 0)) return;
    // Subtracting the transformed origin leaves out the view's position, giving a pure
    // displacement.
    const Vector3 world = v->transform().TransformPoint({viewDelta.x, viewDelta.y, 0}) - v->transform().TransformPoint({0, 0, 0});
    Transform& t = c->transform();
    const Vector3 before = t.localPosition();
    t.position(t.position() + world);
    if (t.localPosition() != before) onValueChanged.Invoke();
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* v = View();
    // Starting from the press point makes the first OnDrag include the distance covered before the
    // drag began.
    dragging = v && RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, data.pressPosition, data.pressEventCamera, lastLocal);
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* v = View();
    Vector2 local;
    if (!dragging || !v || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, data.position, data.pressEventCamera, local))
        return;
    Rect c;
    if (!ContentInView(c)) return;
    const Rect view = v->rect();
    Vector2 delta = local - lastLocal;
    // Stored before limiting, so a finger dragged past the end moves the content as soon as it
    // turns back.
    lastLocal = local;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    // Clamped: the content's edges never come inside the view's.
    auto limit = [](float d, float cMin, float cSize, float vMin, float vSize) {
        // With a view 0..100 and content -50..250, lo is -150 and hi is 50, so a drag of 80 is cut
        // to 50.
        const float lo = std::min(vMin + vSize - (cMin + cSize), 0.f);   // furthest it may go down/left
        const float hi = std::max(vMin - cMin, 0.f);                      // furthest it may go up/right
        return Math::Clamp(d, std::min(lo, hi), std::max(lo, hi));
    };
    delta.x = c.width > view.width ? limit(delta.x, c.x, c.width, view.x, view.width) : 0.f;
    delta.y = c.height > view.height ? limit(delta.y, c.y, c.height, view.y, view.height) : 0.f;
    MoveContent(delta);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging = false; }

}  // namespace engine::ui
