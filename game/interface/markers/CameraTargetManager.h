#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/OrderedRefs.h"
#include "game/interface/markers/CameraTargetController.h"

namespace hunt {

// Makes and removes the scene's marker widgets, as its children, in creation order.
class CameraTargetManager : public engine::Behaviour {
    ENGINE_TYPE(CameraTargetManager, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> targetTemplate;   // one marker widget

    // A new marker following `target`; none (logged) when the template holds no marker.
    CameraTargetController* ProjectTransform(engine::GameObject& target);
    // Destroys a marker of this manager; false for one it does not hold.
    bool StopProjection(CameraTargetController* marker);

    const engine::ui::OrderedRefs<CameraTargetController>& activeTargets() const { return targets; }

    static void Describe(engine::FieldTable<CameraTargetManager>& t) {
        t.Field("targetTemplate", &CameraTargetManager::targetTemplate);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ui::OrderedRefs<CameraTargetController> targets;
};

}  // namespace hunt
