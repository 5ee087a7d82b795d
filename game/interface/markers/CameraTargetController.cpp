/*
 * Keeps a marker over its target. Each update finds an active camera, projects the target onto the
 * screen, clamps the point so that the title has room, and moves the marker there; a target behind
 * the camera is sent to the edge. Setting the title also sets the margin used for this, and the
 * distance measured in the update is written out by the interface event.
 */
#include "game/interface/markers/CameraTargetController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/present/Screen.h"

namespace hunt {
namespace {

// Clamped into lo..hi; bounds that cross (a title wider than half the screen) meet in the middle.
float ClampBetween(float v, float lo, float hi) {
    // On a screen 1000 wide with a margin of 600 the bounds are 600 and 400, and the result is
    // 500.
    if (lo > hi) return (lo + hi) * 0.5f;
    return engine::Math::Clamp(v, lo, hi);
}

}  // namespace

std::string CameraTargetController::Title() const {
    const auto* t = titleText.Get();
    return t ? t->text : std::string{};
}

void CameraTargetController::Title(const std::string& value) {
    auto* t = titleText.Get();
    if (!t) return;
    t->text = value;
    if (auto* rect = t->GetComponent<engine::ui::RectTransform>()) {
        const engine::ui::Rect r = rect->rect();
        // The title's whole width and height become the margin on each side of the screen.
        screenOffset = {r.width, r.height};
    }
}

std::string CameraTargetController::DistanceText(float metres) {
    // Metres are cut, not rounded, so 12.9 reads as 12; kilometres get one decimal, so 1540 metres
    // read as 1.5km.
    if (metres < KilometreFrom) return engine::FormatText("{0}m", {engine::Math::TruncToInt(metres)});
    return engine::FormatText("{0:0.0}km", {metres / 1000.f});
}

void CameraTargetController::OnEnable() {
    rectTransform = GetComponent<engine::ui::RectTransform>();
    // The screen size is taken on enable, and the mirroring, edge and clamping steps all work from
    // it.
    screenRect = {0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    correctScreenPos = engine::Vec::Zero;
}

void CameraTargetController::FindCamera() {
    engine::Camera* c = cam.Get();
    // A camera still active is kept; another is sought only once it is gone or inactive. Finding
    // none empties the view as well, and the update then leaves the marker where it was.
    if (!c || !c->gameObject().activeInHierarchy()) cam = c = engine::Camera::FirstActive();
    camTransform = c ? &c->gameObject() : nullptr;
}

// A point behind the camera, mirrored back to the side it lies on, pushed out from the screen's
// centre onto the edge the marker may reach; straight behind counts as below.
engine::Vector3 CameraTargetController::EdgePoint(engine::Vector3 mirrored) const {
    const engine::Vector2 centre = screenRect.center();
    engine::Vector2 v{mirrored.x - centre.x, mirrored.y - centre.y};
    // Also keeps a zero or non-finite direction out of the divisions below.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || glm::length(v) < 1e-3f) v = {0, -1};
    const float reachX = screenRect.width * 0.5f - screenOffset.x;
    const float reachY = screenRect.height * 0.5f - screenOffset.y;
    float scale = engine::Math::Infinity;
    // The smaller scale wins, as it belongs to the edge met first. On a 1000 by 600 screen with
    // margins of 100 and 50 the reach is 400 and 250; a direction of (200, -50) allows 2 and 5, so
    // 2 puts the point at (900, 200).
    if (v.x != 0) scale = std::min(scale, std::max(reachX, 0.f) / std::fabs(v.x));
    if (v.y != 0) scale = std::min(scale, std::max(reachY, 0.f) / std::fabs(v.y));
    if (!std::isfinite(scale)) scale = 0;
    return {centre.x + v.x * scale, centre.y + v.y * scale, 0};
}

void CameraTargetController::Update() {
    FindCamera();
    engine::GameObject* t = target.Get();
    engine::Camera* c = cam.Get();
    engine::GameObject* view = camTransform.Get();
    if (!t || !c || !view) return;
    const engine::Vector3 eye = view->transform().position();
    const engine::Vector3 at = t->transform().position();
    distance = engine::Vec::Distance(at, eye);
    const engine::Vector3 d = engine::Vec::Normalized(at - eye);
    targetScreenPos = c->WorldToScreenPoint(at);
    if (glm::dot(c->transform().forward(), d) < 0) {
        // The projection of a point behind the camera comes out through the centre: mirror it back.
        targetScreenPos = {screenRect.width - targetScreenPos.x, screenRect.height - targetScreenPos.y, -targetScreenPos.z};
        targetScreenPos = EdgePoint(targetScreenPos);
    }
    // Applies to targets in front too, so one beyond the side of the view holds at the edge.
    correctScreenPos.x = ClampBetween(targetScreenPos.x, screenOffset.x, screenRect.width - screenOffset.x);
    correctScreenPos.y = ClampBetween(targetScreenPos.y, screenOffset.y, screenRect.height - screenOffset.y);
    correctScreenPos.z = 0;
    transform().position(correctScreenPos);
}

void CameraTargetController::OnGUI() {
    auto* text = distanceText.Get();
    // With the distance switched off the text is left as it is, not emptied.
    if (text && DisplayDistance) text->text = DistanceText(distance);
}

}  // namespace hunt
