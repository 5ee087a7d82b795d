#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace hunt {

// An orbit camera around a target: turns on its own, and follows the player's drags for a while.
class MouseOrbitImproved : public engine::Behaviour {
    ENGINE_TYPE(MouseOrbitImproved, engine::Behaviour)
public:
    // A drag on the interface: the pointer moved by `delta` pixels.
    void OnDrag(const engine::Vector2& delta);
    // The same from a drag area bound in the scene, which carries the move as (x, y, 0).
    void OnDragEvent(engine::Vector3 delta) { OnDrag({delta.x, delta.y}); }
    // Wanted yaw and pitch, taking the short way round from the current ones.
    void SetAngle(engine::Vector2 angle);

    bool UseTouch() const { return useTouch; }
    void UseTouch(bool value) { useTouch = value; }
    bool AutoRotate() const { return autoRotate; }
    void AutoRotate(bool value) { autoRotate = value; }

    bool useTouch = true;
    bool autoRotate = true;
    engine::Ref<engine::Transform> target;
    float distance = 1.5f;
    float speed = 175;   // degrees per second
    float rotateSpeedX = 1;
    float rotateSpeedY = 1;
    int yMinLimit = 10;
    int yMaxLimit = 80;
    float delay = 5;
    float x = 0, y = 0;
    float targetX = 0, targetY = 0;
    bool isManualRotate = false;
    float startTime = 0, endTime = 0;
    // Kept for the scene; nothing reads them.
    float yStart = 0;
    float minDistance = 0.5f;
    float maxDistance = 1.5f;
    float lastDist = 0;
    float curDist = 0;

    static void Describe(engine::FieldTable<MouseOrbitImproved>& t) {
        t.Field("useTouch", &MouseOrbitImproved::useTouch);
        t.Field("autoRotate", &MouseOrbitImproved::autoRotate);
        t.Field("target", &MouseOrbitImproved::target);
        t.Field("distance", &MouseOrbitImproved::distance);
        t.Field("speed", &MouseOrbitImproved::speed);
        t.Field("rotateSpeedX", &MouseOrbitImproved::rotateSpeedX);
        t.Field("rotateSpeedY", &MouseOrbitImproved::rotateSpeedY);
        t.Field("yMinLimit", &MouseOrbitImproved::yMinLimit);
        t.Field("yMaxLimit", &MouseOrbitImproved::yMaxLimit);
        t.Field("delay", &MouseOrbitImproved::delay);
        t.Field("yStart", &MouseOrbitImproved::yStart);
        t.Field("minDistance", &MouseOrbitImproved::minDistance);
        t.Field("maxDistance", &MouseOrbitImproved::maxDistance);
        t.Method("OnDrag", &MouseOrbitImproved::OnDragEvent);
    }

protected:
    void Start() override;
    void Update() override;

private:
    float ClampPitch(float pitch) const;
};

}  // namespace hunt
