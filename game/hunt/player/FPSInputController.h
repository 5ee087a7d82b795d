#pragma once
#include "engine/core/Behaviour.h"
#include "engine/kits/FirstPersonController.h"
#include "engine/kits/TouchArea.h"
#include "engine/ui/PointerEvents.h"
#include "game/hunt/guns/GunHanddle.h"
#include "game/interface/widgets/VirtualJoistick.h"

namespace hunt {

// Turns the HUD's joystick and drags into the kit's movement and aim: aim slows down by the gun's
// zoom factor, and a sustained straight-ahead push adds a run boost.
class FPSInputController : public engine::Behaviour {
    ENGINE_TYPE(FPSInputController, engine::Behaviour)
public:
    static constexpr float RUN_BOOST = 1.4f;

    engine::Ref<GunHanddle> gunHanddle;
    engine::Ref<engine::kits::FirstPersonController> FPSmotor;
    engine::Ref<engine::kits::TouchArea> touchAim;
    float TouchSensMult = 0.05f;
    float zoomFactorSensMult = 1;
    float timeToAutosprint = 1;
    float timer = 0;
    engine::Ref<VirtualJoistick> joistick;

    void OnMove(engine::Vector3 direction);
    void OnDrag(const engine::ui::PointerEventData& data);
    void UpdateAimPosition();
    void SwitchGun();

    static void Describe(engine::FieldTable<FPSInputController>& t) {
        t.Field("touchAim", &FPSInputController::touchAim).Field("TouchSensMult", &FPSInputController::TouchSensMult);
        t.Field("zoomFactorSensMult", &FPSInputController::zoomFactorSensMult);
        t.Field("timeToAutosprint", &FPSInputController::timeToAutosprint);
        t.Method("OnMove", &FPSInputController::OnMove);
        t.Method("UpdateAimPosition", &FPSInputController::UpdateAimPosition);
        t.Method("SwitchGun", &FPSInputController::SwitchGun);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hunt
