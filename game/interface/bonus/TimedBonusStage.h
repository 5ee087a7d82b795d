#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventList.h"
#include "engine/core/FieldTable.h"

namespace hunt {

// One day of the daily bonus row: its reward, and the parts that show whether it waits, can be
// collected or was collected.
class TimedBonusStage : public engine::Behaviour {
    ENGINE_TYPE(TimedBonusStage, engine::Behaviour)
public:
    engine::EventList<> onEarned;   // raised once the reward is given
    engine::Ref<engine::GameObject> earn;      // the collect button's panel
    engine::Ref<engine::GameObject> earned;    // the collected mark
    engine::Ref<engine::GameObject> dayText;   // the day label

    // Gives the reward; false when it could not be given, so the stage stays to be collected.
    virtual bool OnEarn() = 0;
    virtual void SetAvailable(bool available, bool wasEarned);
    // The collect button: the reward, then onEarned, only when the reward was given.
    void Earn();

    // Raised after any stage's onEarned, with that stage: the bonus was taken.
    static inline engine::Event<TimedBonusStage&> onAnyEarned{"TimedBonusStage.onAnyEarned"};

    static void Describe(engine::FieldTable<TimedBonusStage>& t) {
        t.Field("onEarned", &TimedBonusStage::onEarned).Field("earn", &TimedBonusStage::earn);
        t.Field("earned", &TimedBonusStage::earned).Field("dayText", &TimedBonusStage::dayText);
        t.Method("Earn", &TimedBonusStage::Earn);
    }
};

}  // namespace hunt
