/*
 * Sets time scale and volume together, 0 for paused and 1 for running.
 */
#include "game/interface/panels/PauseController.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/present/AudioListener.h"
#include "game/hunt/core/BuildAudioListener.h"

namespace hunt {

void PauseController::Apply(bool paused) {
    const float scale = paused ? 0.f : 1.f;
    engine::Time::timeScale(scale);
    // Pausing without a BuildAudioListener stops time but leaves the volume as it is.
    if (auto* listener = engine::FindObjectOfType<BuildAudioListener>()) listener->SetVolume(scale);
    else if (!paused) engine::AudioListener::volume(1);   // the listener may have gone with its scene
}

}  // namespace hunt
