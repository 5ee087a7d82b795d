/*
 * Switches a playing flag for one particle system or for those below it as well. Every change goes
 * through SetPlaying, which keeps the count of starts.
 */
#include "engine/present/ParticleSystem.h"

#include "engine/core/GameObject.h"

namespace engine {

void ParticleSystem::SetPlaying(bool value) {
    // Only a start from stopped counts, so Play may reach this object both through the search and
    // directly and still add 1.
    if (value && !playing) plays++;
    playing = value;
}

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        SetPlaying(true);
        return;
    }
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>()) ps->SetPlaying(true);
    SetPlaying(true);   // also when this object is inactive
}

void ParticleSystem::Stop(bool withChildren) {
    if (!withChildren) {
        SetPlaying(false);
        return;
    }
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>()) ps->SetPlaying(false);
    SetPlaying(false);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) SetPlaying(true);
}

void ParticleSystem::OnDisable() { SetPlaying(false); }

}  // namespace engine
