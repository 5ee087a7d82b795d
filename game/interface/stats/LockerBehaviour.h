#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/FieldTable.h"

namespace hunt {

// Interface content that stays locked until a condition holds; decided each time it is enabled.
class LockerBehaviour : public engine::Behaviour {
    ENGINE_TYPE(LockerBehaviour, engine::Behaviour)
public:
    engine::EventList<> onLocked;
    engine::EventList<> onUnlocked;

    static void Describe(engine::FieldTable<LockerBehaviour>& t) {
        t.Field("onLocked", &LockerBehaviour::onLocked).Field("onUnlocked", &LockerBehaviour::onUnlocked);
    }

protected:
    void OnEnable() override;
    virtual void OnUnlocked();
    virtual void OnLocked();
    virtual bool IsLocked() = 0;

    // The look both lockers share: the button on this object usable only while open, and the
    // lock shown only while locked.
    void ShowLock(engine::GameObject* locker, bool locked);
};

}  // namespace hunt
