/*
 * Holds the volume and pause shared by all listeners; Reset puts both statics back to their
 * starting values.
 */
#include "engine/present/AudioListener.h"

#include <cmath>

#include "engine/math/Math.h"

namespace engine {

float AudioListener::globalVolume = 1;
bool AudioListener::paused = false;

void AudioListener::volume(float v) {
    if (std::isnan(v)) return;
    globalVolume = Math::Clamp01(v);
}

void AudioListener::Reset() {
    globalVolume = 1;
    paused = false;
}

}  // namespace engine
