#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace hunt {

// Sets boolean parameters of the animation state machine on its object from event lists.
class AnimatorParameterController : public engine::Behaviour {
    ENGINE_TYPE(AnimatorParameterController, engine::Behaviour)
public:
    void SetBooleanTrue(std::string parameter);
    void SetBooleanFalse(std::string parameter);

    static void Describe(engine::FieldTable<AnimatorParameterController>& t) {
        t.Method("SetBooleanTrue", &AnimatorParameterController::SetBooleanTrue);
        t.Method("SetBooleanFalse", &AnimatorParameterController::SetBooleanFalse);
    }

private:
    void Set(const std::string& parameter, bool value);
};

}  // namespace hunt
