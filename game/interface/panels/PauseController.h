#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"

namespace hunt {

// Pauses and resumes the game from interface events: time stands still and the sound goes quiet.
class PauseController : public engine::Behaviour {
    ENGINE_TYPE(PauseController, engine::Behaviour)
public:
    void SetPause(bool value) { Apply(value); }
    // Also for whoever leaves a paused scene: the next one must not start frozen or silent.
    static void Apply(bool paused);

    static void Describe(engine::FieldTable<PauseController>& t) { t.Method("SetPause", &PauseController::SetPause); }
};

}  // namespace hunt
