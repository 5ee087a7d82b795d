#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/present/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hunt {

// An on-screen marker: follows its target's screen point and stays inside the screen, kept off
// the edges by its title's size; a target behind the camera is shown on the screen's edge on the
// side it lies. Its canvas is expected to be an overlay, whose units are pixels.
class CameraTargetController : public engine::Behaviour {
    ENGINE_TYPE(CameraTargetController, engine::Behaviour)
public:
    static constexpr float KilometreFrom = 200;   // metres

    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::ui::Text> titleText;      // optional
    engine::Ref<engine::ui::Text> distanceText;   // optional
    bool DisplayDistance = true;

    std::string Title() const;
    // Also keeps the marker its title's width and height away from the screen's edges.
    void Title(const std::string& value);

    engine::Vector3 TargetScreenPos() const { return targetScreenPos; }
    engine::Vector3 CorrectScreenPos() const { return correctScreenPos; }
    float Distance() const { return distance; }

    // "{0}m" below 200 m, "{0:0.0}km" from there on; '.' is always the decimal point.
    static std::string DistanceText(float metres);

    static void Describe(engine::FieldTable<CameraTargetController>& t) {
        t.Field("target", &CameraTargetController::target).Field("titleText", &CameraTargetController::titleText);
        t.Field("distanceText", &CameraTargetController::distanceText);
        t.Field("DisplayDistance", &CameraTargetController::DisplayDistance);
    }

protected:
    void OnEnable() override;
    void Update() override;
    void OnGUI() override;

private:
    void FindCamera();
    engine::Vector3 EdgePoint(engine::Vector3 mirrored) const;

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> camTransform;   // the scene object of `cam`
    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Vector3 targetScreenPos{0, 0, 0};
    engine::Vector3 correctScreenPos{0, 0, 0};
    float distance = 0;
    engine::Vector2 screenOffset{0, 0};
    engine::ui::Rect screenRect;
};

}  // namespace hunt
