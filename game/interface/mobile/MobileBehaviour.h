#pragma once
#include "engine/core/Behaviour.h"

namespace hunt {

// The base of components that react to the device's back key: a release of it in a frame calls
// OnBackPressed. A subclass with a frame step of its own in place of this one does not react.
class MobileBehaviour : public engine::Behaviour {
    ENGINE_TYPE(MobileBehaviour, engine::Behaviour)
public:
    virtual void OnBackPressed() {}

protected:
    void Update() override;
};

}  // namespace hunt
