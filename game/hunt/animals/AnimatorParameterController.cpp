#include "game/hunt/animals/AnimatorParameterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/present/Animator.h"

namespace hunt {

void AnimatorParameterController::SetBooleanTrue(std::string parameter) { Set(parameter, true); }
void AnimatorParameterController::SetBooleanFalse(std::string parameter) { Set(parameter, false); }

void AnimatorParameterController::Set(const std::string& parameter, bool value) {
    if (auto* animator = GetComponent<engine::Animator>())
        animator->SetBool(parameter, value);
    else
        engine::Log::Warning("AnimatorParameterController " + gameObject().name + ": no animator, \"" + parameter +
                             "\" not set");
}

}  // namespace hunt
