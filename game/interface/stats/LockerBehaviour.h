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
};

// The look both lockers share: the button on this object usable only while open, and `locker`
// shown only while locked.
class ButtonLockerBehaviour : public LockerBehaviour {
    ENGINE_TYPE(ButtonLockerBehaviour, LockerBehaviour)
public:
    engine::Ref<engine::GameObject> locker;   // shown while locked

    static void Describe(engine::FieldTable<ButtonLockerBehaviour>& t) { t.Field("locker", &ButtonLockerBehaviour::locker); }

protected:
    void OnUnlocked() override;
    void OnLocked() override;

private:
    void ShowLock(bool locked);
};

}  // namespace hunt
