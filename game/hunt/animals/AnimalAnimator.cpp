/*
 * Starts, stops and queries animations on a clip player, a state machine or both. CreateFrom fills
 * the two references and later calls test them, so a model with neither is accepted without a log
 * line. CrossFade uses one name for both: a clip for the player, a trigger for the machine.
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

// The clip player decides when both exist. A state machine alone counts as playing while it is
// enabled, so only Stop() or an outside disable makes this false.
bool AnimalAnimator::isPlaying() const {
    if (auto* clips = animation.Get()) return clips->enabled() && clips->isPlaying();
    if (auto* machine = animator.Get()) return machine->enabled();
    return false;
}

void AnimalAnimator::Stop() {
    if (auto* clips = animation.Get()) clips->SetEnabled(false);
    if (auto* machine = animator.Get()) machine->SetEnabled(false);
}

void AnimalAnimator::CrossFade(const std::string& animationName, float fade, float speed) {
    auto* clips = animation.Get();
    auto* machine = animator.Get();
    if (!clips && !machine) return;
    // Only the clip player can be asked whether it knows a name. With a state machine present, a
    // name without a clip still goes through, as it may be a trigger.
    if (animationName.empty() || (clips && !machine && !clips->GetClip(animationName))) {
        if (!missingLogged || lastMissing != animationName)
            engine::Log::Warning(fmt::format(kAnimationNotFound, animationName));
        missingLogged = true;
        lastMissing = animationName;
        return;
    }
    // A successful play ends the run of misses, so the same missing name is logged again if it
    // comes back later.
    missingLogged = false;
    if (clips) {
        // Stop() works by disabling, so playback has to be enabled again before the fade.
        clips->SetEnabled(true);
        clips->CrossFade(animationName, fade);
        if (auto* state = clips->GetState(animationName)) state->speed = speed;
    }
    if (machine) {
        machine->SetEnabled(true);
        // A trigger stays set until a transition consumes it; clearing the previous one keeps it
        // from firing after the new one.
        machine->ResetTrigger(currentPlayingAnim);
        machine->SetTrigger(animationName);
        machine->SetFloat("speed", speed);
    }
    currentPlayingAnim = animationName;
}

}  // namespace hunt
