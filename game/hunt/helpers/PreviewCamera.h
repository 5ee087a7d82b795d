/*
 * Declares the turntable's scene settings next to its working values; cameraTransform and
 * orbitRotation are computed at run time and so left out of Describe.
 */
#pragma once
#include "engine/core/Transform.h"
#include "engine/present/Camera.h"
#include "game/hunt/core/SingletoneBehaviour.h"

namespace hunt {

// A turntable camera: circles a point at a fixed radius and height, looking at it.
class PreviewCamera : public SingletoneBehaviour<PreviewCamera> {
    ENGINE_TYPE(PreviewCamera, engine::Behaviour)
public:
    // Casts the shared instance dynamically, so it gives null when that isn't a PreviewCamera.
    PreviewCamera* GetInstance() const override;

    engine::Ref<engine::Transform> spawn;
    engine::Ref<engine::Camera> camera;
    // At 5 a full circle takes 72 seconds; a negative value circles the other way.
    float speed = 5;   // degrees per second
    // Measured horizontally, with height added on top: 6 and 1 put the camera about 6.08 from the
    // point.
    float distance = 6;
    float height = 1;
    float angle = 0;
    engine::Ref<engine::Transform> cameraTransform;
    engine::Quaternion orbitRotation{1, 0, 0, 0};

    static void Describe(engine::FieldTable<PreviewCamera>& t) {
        t.Field("spawn", &PreviewCamera::spawn);
        t.Field("camera", &PreviewCamera::camera);
        t.Field("speed", &PreviewCamera::speed);
        t.Field("distance", &PreviewCamera::distance);
        t.Field("height", &PreviewCamera::height);
        t.Field("angle", &PreviewCamera::angle);
    }

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace hunt
