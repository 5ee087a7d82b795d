/*
 * Bakes the skinned pose into one owned mesh at each physics step and hands it to the collider.
 */
#include "game/hunt/helpers/SkinnedMeshCollider.h"

#include "engine/core/GameObject.h"

namespace hunt {

void SkinnedMeshCollider::OnEnable() {
    collider = GetComponent<engine::MeshCollider>();
    meshRenderer = GetComponent<engine::SkinnedMeshRenderer>();
    // Made once and reused on later enables, since the collider may still point to it from before.
    if (!baked) baked = std::make_unique<engine::Mesh>();
    baked->Clear();
}

void SkinnedMeshCollider::FixedUpdate() {
    engine::MeshCollider* c = collider.Get();
    engine::SkinnedMeshRenderer* r = meshRenderer.Get();
    if (!c || !r) return;
    r->BakeMesh(*baked);
    // Through none, so the collider rebuilds from the new pose.
    c->sharedMesh(nullptr);
    c->sharedMesh(baked.get());
}

}  // namespace hunt
