#include "game/interface/panels/PauseController.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/hunt/core/BuildAudioListener.h"

namespace hunt {

void PauseController::SetPause(bool value) {
    const float scale = value ? 0.f : 1.f;
    engine::Time::timeScale(scale);
    if (auto* listener = engine::FindObjectOfType<BuildAudioListener>()) listener->SetVolume(scale);
}

}  // namespace hunt
