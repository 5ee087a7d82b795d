#pragma once
#include "engine/core/Behaviour.h"
#include "engine/present/Camera.h"

namespace hunt {

// Marks the view camera: guns zoom by its field of view, and bullets leave from it along its view.
class IdleCamera : public engine::Behaviour {
    ENGINE_TYPE(IdleCamera, engine::Behaviour)
public:
    engine::Camera* camera() const { return GetComponent<engine::Camera>(); }
};

}  // namespace hunt
