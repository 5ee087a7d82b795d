#pragma once
#include "engine/core/EventList.h"
#include "engine/core/FieldTable.h"

namespace hunt {

// The scene's hooks on a tutorial or a stage: raised when it is created, activated and completed.
struct StageEvents {
    engine::EventList<> init;
    engine::EventList<> activate;
    engine::EventList<> complete;

    static void Describe(engine::FieldTable<StageEvents>& t) {
        t.Field("init", &StageEvents::init).Field("activate", &StageEvents::activate);
        t.Field("complete", &StageEvents::complete);
    }
};

}  // namespace hunt
