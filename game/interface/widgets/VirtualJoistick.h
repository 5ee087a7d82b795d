#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace hunt {

// The on-screen walking pad: a touch going down on the pad grabs the knob, which then follows the
// nearest touch within the pad's circle; every frame it reports the knob's direction (never its
// deflection).
class VirtualJoistick : public engine::Behaviour {
    ENGINE_TYPE(VirtualJoistick, engine::Behaviour)
public:
    using Vector3Event = engine::EventList<engine::Vector3>;

    engine::Ref<engine::ui::RectTransform> joistick;   // the pad
    engine::Ref<engine::ui::RectTransform> thumb;      // the knob
    Vector3Event onPositionUpdate;

    bool Pressed = false;

    static void Describe(engine::FieldTable<VirtualJoistick>& t) {
        t.Field("joistick", &VirtualJoistick::joistick).Field("thumb", &VirtualJoistick::thumb);
        t.Field("onPositionUpdate", &VirtualJoistick::onPositionUpdate);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowPad(bool visible);
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Vector2 localJoistickPos{0, 0};
    engine::Vector2 lastJoistickPos{0, 0};
    engine::Vector2 joistickPos{0, 0};
    bool isPointDown = false;
    float clotherPointDistance = 0;
    float distance = 0;
};

}  // namespace hunt
