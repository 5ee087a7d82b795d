#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "game/interface/markers/CameraTargetManager.h"

namespace hunt {

// Marks its object on screen while it is enabled, through the scene's marker manager.
class CameraTarget : public engine::Behaviour {
    ENGINE_TYPE(CameraTarget, engine::Behaviour)
public:
    bool localized = true;   // title is a localisation id
    std::string title;
    bool displayDistance = true;
    float scale = 1;

    // Marks `obj` with a title and, optionally, its distance. Without a marker manager or an
    // active camera in the scene nothing is added: logged, and the result is none. Callers remove
    // the marker by destroying the component.
    static CameraTarget* AddTarget(engine::GameObject& obj, const std::string& title, bool showDistance, bool localized);

    CameraTargetController* controller() const { return marker.Get(); }
    // Makes its marker under `markers`; the scene's manager calls it for objects enabled before it.
    void ProjectOn(CameraTargetManager& markers);
    // The scene's first enabled marker manager, or none.
    static CameraTargetManager* Manager();

    static void Describe(engine::FieldTable<CameraTarget>& t) {
        t.Field("localized", &CameraTarget::localized).Field("title", &CameraTarget::title);
        t.Field("displayDistance", &CameraTarget::displayDistance).Field("scale", &CameraTarget::scale);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<CameraTargetManager> manager;
    engine::Ref<CameraTargetController> marker;
};

}  // namespace hunt
