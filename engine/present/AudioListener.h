#pragma once
#include "engine/core/Component.h"

namespace engine {

// The ear of the scene. Its volume and pause are global: a paused listener holds every source.
class AudioListener final : public Component {
    ENGINE_TYPE(AudioListener, Component)
public:
    static float volume() { return globalVolume; }
    static void volume(float v);   // clamped to 0..1; not a number is refused
    static bool pause() { return paused; }
    static void pause(bool p) { paused = p; }
    static void Reset();

private:
    static float globalVolume;
    static bool paused;
};

}  // namespace engine
