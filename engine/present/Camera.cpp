/*
 * Keeps a camera listed with the present system while it is enabled, maps points between world and
 * screen, and tests boxes against the view. Both mappings and the box test share one model: depth
 * is local +z, and the view's half height at depth z is z times the tangent of half the field of
 * view. `pixelRect` feeds the aspect ratio and both mappings, so a viewport change reaches them
 * all. The static lookups read the present system's list and find nothing when there is no such
 * system.
 */
#include "engine/present/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/present/PresentSystem.h"
#include "engine/present/Screen.h"

namespace engine {
namespace {
constexpr const char kMainCameraTag[] = "MainCamera";
constexpr float MinFov = 1e-3f, MaxFov = 179.f;
constexpr float MinDepth = 1e-6f;   // keeps points in the camera's own plane finite
}  // namespace

void Camera::OnEnable() { PresentSystem::Get().Register(*this); }

void Camera::OnDisable() {
    if (auto* ps = PresentSystem::Find()) ps->Unregister(*this);
}

std::vector<float> Camera::layerCullDistances() const {
    std::vector<float> out(LayerCount, 0.f);
    for (size_t i = 0; i < out.size() && i < cullDistances.size(); ++i) out[i] = cullDistances[i];
    return out;
}

// Stores exactly LayerCount entries: a shorter list is padded with 0, which `Sees` takes as no
// limit of its own, and extra entries are dropped.
void Camera::layerCullDistances(const std::vector<float>& distances) {
    cullDistances.assign(LayerCount, 0.f);
    for (size_t i = 0; i < cullDistances.size() && i < distances.size(); ++i) cullDistances[i] = distances[i];
}

Vector4 Camera::pixelRect() const {
    // A viewport that is not a number, or lies off the screen, counts as the whole screen.
    auto fraction = [](float v, float fallback) { return std::isfinite(v) ? Math::Clamp(v, 0.f, 1.f) : fallback; };
    const float x0 = fraction(rect.x, 0), y0 = fraction(rect.y, 0);
    // The edges are clamped, not the size, so a viewport partly off the screen is cut: x -0.25
    // with width 0.5 on a screen 800 wide gives 0 to 200.
    const float x1 = fraction(rect.x + rect.z, 1), y1 = fraction(rect.y + rect.w, 1);
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (x1 <= x0 || y1 <= y0) return {0, 0, w, h};
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
    const Vector4 px = pixelRect();
    return px.z / px.w;
}
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().z)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().w)); }

float Camera::TanHalfFov() const {
    // The upper limit stays below 180 degrees, where the tangent of the half angle has no finite
    // value.
    const float fov = std::isfinite(fieldOfView) ? Math::Clamp(fieldOfView, MinFov, MaxFov) : 60.f;
    return std::tan(fov * 0.5f * Math::Deg2Rad);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const float z = local.z;
    // Keeps the sign of z, so a point behind the camera comes out mirrored through the centre;
    // callers tell it by the returned z, which is the unaltered depth.
    const float d = std::fabs(z) < MinDepth ? (z < 0 ? -MinDepth : MinDepth) : z;
    const float t = TanHalfFov();
    const float ndcX = local.x / (d * t * aspect());
    // With a field of view of 90 degrees t is 1, so a point 5 up at depth 5 gives 1, the
    // viewport's top edge.
    const float ndcY = local.y / (d * t);
    const Vector4 px = pixelRect();
    return {px.x + (ndcX + 1.f) * 0.5f * px.z, px.y + (ndcY + 1.f) * 0.5f * px.w, z};
}

// Undoes `WorldToScreenPoint`; screen.z is depth along the view axis, not distance from the eye,
// and at 0 every pixel gives the camera's position.
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector4 px = pixelRect();
    const float ndcX = (screen.x - px.x) / px.z * 2.f - 1.f;
    const float ndcY = (screen.y - px.y) / px.w * 2.f - 1.f;
    const float t = TanHalfFov();
    const Vector3 local{ndcX * screen.z * t * aspect(), ndcY * screen.z * t, screen.z};
    return transform().position() + transform().rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const Vector3 onNear = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    const Vector3 onFar = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.f});
    return Ray(onNear, onFar - onNear);
}

bool Camera::Sees(const Vector3& center, const Vector3& extents, int layer) const {
    // Must come before the shift below, which is undefined for a negative or too large count.
    if (layer < 0 || layer >= LayerCount) return false;
    if ((static_cast<uint32_t>(cullingMask) & (1u << layer)) == 0) return false;
    // The box in the camera's frame: its centre, and its half size along the camera's axes.
    const Quaternion inv = glm::inverse(transform().rotation());
    const Vector3 c = inv * (center - transform().position());
    const glm::mat3 r = glm::mat3_cast(inv);
    Vector3 e{0, 0, 0};
    // Absolute values give the box's greatest reach on each camera axis: half sizes of 1 turned 45
    // degrees about y reach about 1.41 along x.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) e[row] += std::fabs(r[col][row]) * extents[col];

    float farLimit = farClipPlane;
    const size_t index = static_cast<size_t>(layer);
    // A layer's distance can bring the far limit nearer but not push it past the far plane.
    if (index < cullDistances.size() && cullDistances[index] > 0) farLimit = std::min(farLimit, cullDistances[index]);
    if (c.z + e.z < nearClipPlane || c.z - e.z > farLimit) return false;

    // Side planes through the eye: |x| <= z * tan * aspect, |y| <= z * tan, each widened by the
    // box's reach along the plane's normal (the same unnormalised normal on both sides).
    const float ty = TanHalfFov();
    const float tx = ty * aspect();
    if (-c.x + tx * c.z + e.x + tx * e.z < 0) return false;
    if (c.x + tx * c.z + e.x + tx * e.z < 0) return false;
    // With ty 1 and half sizes of 1 at depth 10, a centre 12 up gives exactly 0 and still counts
    // as seen; 12.5 up does not.
    if (-c.y + ty * c.z + e.y + ty * e.z < 0) return false;
    if (c.y + ty * c.z + e.y + ty * e.z < 0) return false;
    return true;
}

// The first tagged camera in the present system's list wins, so list order decides between
// several.
Camera* Camera::main() {
    PresentSystem* ps = PresentSystem::Find();
    if (!ps) return nullptr;
    for (Camera* c : ps->Cameras())
        if (c->gameObject().CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

Camera* Camera::FirstActive() {
    PresentSystem* ps = PresentSystem::Find();
    if (!ps) return nullptr;
    for (Camera* c : ps->Cameras())
        if (c->gameObject().activeInHierarchy()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    PresentSystem* ps = PresentSystem::Find();
    return ps ? ps->Cameras() : std::vector<Camera*>{};
}

}  // namespace engine
