#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/math/Ray.h"

namespace engine {

// A perspective camera looking along its object's forward axis, over its viewport: `rect`, the
// part of the screen it draws into (x, y of the lower-left corner, width, height, as fractions of
// the screen; the whole screen by default). Cameras draw in order of `depth`, lowest first.
//
// Screen points are in pixels from the bottom-left corner, with z the depth along the camera's
// forward axis. A point behind the camera projects through the centre as a real projection
// does: x and y mirrored, z negative.
class Camera final : public Component {
    ENGINE_TYPE(Camera, Component)
public:
    static constexpr int LayerCount = 32;

    float fieldOfView = 60;   // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int cullingMask = -1;     // layers it draws
    float depth = 0;          // drawing order: higher depths are drawn over lower ones
    Vector4 rect{0, 0, 1, 1}; // viewport, as fractions of the screen

    // One distance per layer (32); 0 draws the layer up to the far plane.
    std::vector<float> layerCullDistances() const;
    void layerCullDistances(const std::vector<float>& distances);   // extra entries are ignored

    float aspect() const;   // of the viewport
    int pixelWidth() const;
    int pixelHeight() const;
    // The viewport in screen pixels (x, y, width, height), `rect` kept within the screen.
    Vector4 pixelRect() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;   // screen z is the depth
    Ray ScreenPointToRay(const Vector3& screen) const;           // from the near plane

    // Whether a world box (centre, half size) on `layer` lies in this camera's view.
    bool Sees(const Vector3& center, const Vector3& extents, int layer) const;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    static std::vector<Camera*> allCameras();   // enabled, in enable order
    // The first of those whose object is live, or null: for callers that look each frame, so it
    // walks the present system's list instead of copying it.
    static Camera* FirstActive();

    static void Describe(FieldTable<Camera>& t) {
        t.Field("fieldOfView", &Camera::fieldOfView);
        t.Field("nearClipPlane", &Camera::nearClipPlane);
        t.Field("farClipPlane", &Camera::farClipPlane);
        t.Field("cullingMask", &Camera::cullingMask);
        t.Field("depth", &Camera::depth);
        t.Field("rect", &Camera::rect);
        t.Field("layerCullDistances", &Camera::cullDistances);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float TanHalfFov() const;

    std::vector<float> cullDistances;   // may hold fewer than 32 entries when read from data
};

}  // namespace engine
