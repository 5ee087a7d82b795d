#pragma once
#include "engine/core/Behaviour.h"

namespace hunt {

// Exposes the global volume of everything the player hears (the pause sets it to 0 and back to 1).
class BuildAudioListener : public engine::Behaviour {
    ENGINE_TYPE(BuildAudioListener, engine::Behaviour)
public:
    float Volume() const;
    void SetVolume(float volume);
};

}  // namespace hunt
