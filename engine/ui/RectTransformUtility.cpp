/*
 * Casts a ray through a screen point onto a rectangle's plane, brings the hit into the rectangle's
 * own frame and compares it with its bounds, each test building on the one before.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine::ui {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                              const Camera* cam, Vector3& world) {
    // For an overlay the ray starts at the pixel itself and runs along z. Its starting depth does
    // not matter, as `along` may be negative.
    Vector3 origin{screen.x, screen.y, -1.f};
    Vector3 direction{0, 0, 1};
    if (cam) {
        const Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
        origin = ray.origin;
        direction = ray.direction;
    }
    const Transform& t = rect.transform();
    const Vector3 normal = t.rotation() * Vec::Back;
    const float facing = glm::dot(direction, normal);
    if (std::fabs(facing) < 1e-6f) return false;
    // The normal's sign cancels out, so a rectangle turned away is hit too. An overlay ray from z
    // = -1 meets an unrotated plane at z = 4 with along = 5.
    const float along = glm::dot(t.position() - origin, normal) / facing;
    world = origin + direction * along;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                              const Camera* cam, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, cam, world)) return false;
    const Vector3 p = rect.transform().InverseTransformPoint(world);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;   // a rectangle scaled to nothing
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen,
                                                        const Camera* cam) {
    Vector2 local;
    // Both the point and rect() have the pivot as origin.
    return ScreenPointToLocalPointInRectangle(rect, screen, cam, local) && rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& world) {
    if (!cam) return {world.x, world.y};
    const Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace engine::ui
