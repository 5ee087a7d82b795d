#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/FieldTable.h"

namespace hunt {

// Tells the scene when its object is switched on and off.
class ObjectEvents : public engine::Behaviour {
    ENGINE_TYPE(ObjectEvents, engine::Behaviour)
public:
    engine::EventList<> onEnabled;
    engine::EventList<> onDisabled;

    static void Describe(engine::FieldTable<ObjectEvents>& t) {
        t.Field("onEnabled", &ObjectEvents::onEnabled).Field("onDisabled", &ObjectEvents::onDisabled);
    }

protected:
    void OnEnable() override { onEnabled.Invoke(); }
    void OnDisable() override { onDisabled.Invoke(); }
};

}  // namespace hunt
