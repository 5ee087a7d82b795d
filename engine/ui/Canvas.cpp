/*
 * Fits a root canvas to the screen or to its camera's view, on enable and on every update. Refresh
 * first sizes the rectangle in canvas units, then sets position, rotation and scale so that those
 * units cover the screen in pixels or the camera's view in world units. Nested and world-space
 * canvases are left as they are.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/present/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Canvas::Awake() {
    // Of no size until the first refresh, as widgets read from data before it had a rectangle
    // were placed against none.
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>().sizeDelta = {0, 0};
}

void Canvas::OnEnable() {
    EventSystem::Get();   // widgets under a live canvas answer touches from now on
    Refresh();
}

void Canvas::Update() { Refresh(); }

bool Canvas::isRootCanvas() const {
    // Starts at the parent, or the canvas would find itself.
    GameObject* p = gameObject().parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
    Canvas* top = this;
    for (GameObject* g = gameObject().parent(); g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) top = c;
    return top;
}

float Canvas::ScaleFactor() const { return std::isfinite(scaleFactor) && scaleFactor > 0 ? scaleFactor : 1.f; }

Camera* Canvas::EventCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* cam = worldCamera.Get();
    return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

void Canvas::Refresh() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const float sf = ScaleFactor();
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // A 1920x1080 screen at scale factor 2 gives 960x540 canvas units; the scale of 2 set below
    // brings them back to full pixels.
    const Vector2 size = screen / sf;
    // Steady frames find nothing changed and skip the walk over the widgets.
    if (rect->anchorMin != Vector2{0, 0} || rect->anchorMax != Vector2{0, 0} || rect->pivot != Vector2{0.5f, 0.5f} ||
        rect->sizeDelta != size) {
        // The widgets keep their anchored positions: they move with the corners they hang on.
        std::vector<RectTransform*> widgets = GetComponentsInChildren<RectTransform>(true);
        std::vector<Vector2> anchored;
        anchored.reserve(widgets.size());
        // All positions are read before the rectangle changes; the canvas's own entry is skipped
        // when they are written back.
        for (RectTransform* w : widgets) anchored.push_back(w->anchoredPosition());
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = size;
        for (size_t i = 0; i < widgets.size(); ++i)
            if (widgets[i] != rect) widgets[i]->anchoredPosition(anchored[i]);
    }
    Transform& t = transform();
    if (Camera* cam = EventCamera()) {
        const Transform& eye = cam->transform();
        const float distance = std::isfinite(planeDistance) && planeDistance > 0 ? planeDistance : 100.f;
        // Kept below 180 degrees, where the tangent of the half angle would run off to infinity.
        const float fov = std::isfinite(cam->fieldOfView) ? Math::Clamp(cam->fieldOfView, 1e-3f, 179.f) : 60.f;
        const float worldHeight = 2.f * distance * std::tan(fov * 0.5f * Math::Deg2Rad);
        // At distance 100 and a 60 degree view the height is about 115.5 world units; over 1080
        // pixels at factor 1 that makes a unit about 0.107.
        const float unit = worldHeight / screen.y * sf;
        t.SetPositionAndRotation(eye.position() + eye.forward() * distance, eye.rotation());
        t.localScale({unit, unit, unit});
        return;
    }
    t.SetPositionAndRotation({screen.x * 0.5f, screen.y * 0.5f, 0}, Quat::Identity);
    t.localScale({sf, sf, sf});
}

}  // namespace engine::ui
