#pragma once
#include "engine/core/Behaviour.h"

namespace hunt {

// A component that will not be switched off, so routines can be started on it at any time.
class RoutineHost : public engine::Behaviour {
    ENGINE_TYPE(RoutineHost, engine::Behaviour)
protected:
    void OnDisable() override;
};

}  // namespace hunt
