/*
 * Passes the volume straight to the engine's static listener and keeps no copy, so all instances
 * share one value.
 */
#include "game/hunt/core/BuildAudioListener.h"

#include "engine/present/AudioListener.h"

namespace hunt {

float BuildAudioListener::Volume() const { return engine::AudioListener::volume(); }
void BuildAudioListener::SetVolume(float volume) { engine::AudioListener::volume(volume); }

}  // namespace hunt
