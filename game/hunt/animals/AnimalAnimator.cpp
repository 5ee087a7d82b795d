/*
 * Drives a model's clip player and state machine side by side, so callers need not know which is
 * there. Stopping disables whichever exist, and the next cross-fade enables them again. With
 * neither, a cross-fade only records the name.
 */
#include "game/hunt/animals/AnimalAnimator.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace hunt {

namespace {
constexpr const char kAnimationNotFound[] = "Animal animation not found, skipped: \"{}\"";
}  // namespace

AnimalAnimator AnimalAnimator::CreateFrom(engine::GameObject& parent) {
    AnimalAnimator a;
    a.animation = parent.GetComponentInChildren<engine::Animation>(true);
    a.animator = parent.GetComponentInChildren<engine::Animator>(true);
    return a;
}

bool AnimalAnimator::isPlaying() const {
    // The clip player answers when both exist; a state machine alone counts as playing while
    // enabled.
    if (auto* clips = animation.Get()) return clips->enabled() && clips->isPlaying();
    if (auto* machine = animator.Get()) return machine->enabled();
    return false;
}

void AnimalAnimator::Stop() {
    if (auto* clips = animation.Get()) clips->SetEnabled(false);
    if (auto* machine = animator.Get()) machine->SetEnabled(false);
}

void AnimalAnimator::CrossFade(const std::string& animationName, float fade, float speed) {
    if (auto* clips = animation.Get()) {
        clips->SetEnabled(true);
        if (clips->GetClip(animationName)) {
            missingLogged = false;
            clips->CrossFade(animationName, fade);
            if (auto* state = clips->GetState(animationName)) state->speed = speed;
        } else if (logging && (!missingLogged || lastMissing != animationName)) {
            // Missing names A, A, B, A log three times: only a direct repeat is silent, and a
            // found clip ends the run.
            engine::Log::Warning(fmt::format(kAnimationNotFound, animationName));
            missingLogged = true;
            lastMissing = animationName;
        }
    }
    // The state machine takes any name as its trigger, an empty or unknown one too.
    if (auto* machine = animator.Get()) {
        machine->SetEnabled(true);
        // A trigger not yet consumed stays set and could fire later, so the previous one is
        // cleared first.
        machine->ResetTrigger(currentPlayingAnim);
        machine->SetTrigger(animationName);
        machine->SetFloat("speed", speed);
    }
    currentPlayingAnim = animationName;
}

}  // namespace hunt
