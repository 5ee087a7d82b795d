#pragma once
#include "engine/core/Behaviour.h"

namespace hunt {

// Deactivates its own object `time` scaled seconds after it is enabled.
class TimedObjectDisabler : public engine::Behaviour {
    ENGINE_TYPE(TimedObjectDisabler, engine::Behaviour)
public:
    float time = 1;

    static void Describe(engine::FieldTable<TimedObjectDisabler>& t) { t.Field("time", &TimedObjectDisabler::time); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine DisableLater(float seconds);
};

}  // namespace hunt
