#pragma once
#include "engine/core/Behaviour.h"
#include "game/interface/markers/CameraTarget.h"

namespace hunt {

// The place where the trunk is emptied for money; its on-screen marker shows only while a
// carcass did not fit into the trunk.
class UnloadPlace : public engine::Behaviour {
    ENGINE_TYPE(UnloadPlace, engine::Behaviour)
public:
    engine::Ref<CameraTarget> cameraTarget;

    // Shows or hides the marker, when there is one.
    void SetHighlited(bool value);

    static void Describe(engine::FieldTable<UnloadPlace>& t) {
        t.Method("SetHighlited", &UnloadPlace::SetHighlited);
    }

protected:
    void OnEnable() override;
};

}  // namespace hunt
