#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"

namespace hunt {

// Raises onStart when enabled and onFinish `duration` scaled seconds later, unless disabled first.
class TimedEvents : public engine::Behaviour {
    ENGINE_TYPE(TimedEvents, engine::Behaviour)
public:
    float duration = 1;
    engine::EventList<> onStart;
    engine::EventList<> onFinish;

    static void Describe(engine::FieldTable<TimedEvents>& t) {
        t.Field("duration", &TimedEvents::duration);
        t.Field("onStart", &TimedEvents::onStart);
        t.Field("onFinish", &TimedEvents::onFinish);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine FinishLater(float seconds);
};

}  // namespace hunt
