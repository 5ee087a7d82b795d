#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {

// An effect that emits while playing (muzzle flash, fire). Headless it only keeps its state:
// it plays when enabled with playOnAwake and stops when disabled.
class ParticleSystem final : public Component {
    ENGINE_TYPE(ParticleSystem, Component)
public:
    bool playOnAwake = true;
    float emissionRate = 10;   // particles per second

    // With children: every particle system below this object too (active ones).
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool isPlaying() const { return playing; }
    bool isStopped() const { return !playing; }
    int timesPlayed() const { return plays; }   // starts from stopped, for tests

    static void Describe(FieldTable<ParticleSystem>& t) {
        t.Field("playOnAwake", &ParticleSystem::playOnAwake);
        t.Field("emissionRate", &ParticleSystem::emissionRate);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetPlaying(bool value);

    bool playing = false;
    int plays = 0;
};

}  // namespace engine
