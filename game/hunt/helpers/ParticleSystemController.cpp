/*
 * Looks the particle system up at each enable and keeps it for the matching disable; without one,
 * both do nothing.
 */
#include "game/hunt/helpers/ParticleSystemController.h"

#include "engine/core/GameObject.h"

namespace hunt {

void ParticleSystemController::OnEnable() {
    ps = GetComponent<engine::ParticleSystem>();
    if (engine::ParticleSystem* p = ps.Get()) p->Play();
}

void ParticleSystemController::OnDisable() {
    if (engine::ParticleSystem* p = ps.Get()) p->Stop();
}

}  // namespace hunt
