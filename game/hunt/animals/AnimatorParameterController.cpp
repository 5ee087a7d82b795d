/*
 * Sets a named boolean on the Animator of the same object, the value being fixed by the method
 * called, so the caller supplies only the name. The Animator is looked up at each call, and a
 * missing one gives a warning.
 */
#include "game/hunt/animals/AnimatorParameterController.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/present/Animator.h"

namespace hunt {

namespace {
constexpr const char kNoAnimator[] = "AnimatorParameterController {}: no animator, \"{}\" not set";
}  // namespace

void AnimatorParameterController::SetBooleanTrue(std::string parameter) { Set(parameter, true); }
void AnimatorParameterController::SetBooleanFalse(std::string parameter) { Set(parameter, false); }

void AnimatorParameterController::Set(const std::string& parameter, bool value) {
    if (auto* animator = GetComponent<engine::Animator>())
        animator->SetBool(parameter, value);
    else
        engine::Log::Warning(fmt::format(kNoAnimator, gameObject().name, parameter));
}

}  // namespace hunt
