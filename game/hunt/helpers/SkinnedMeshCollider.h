#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/physics/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/present/Renderer.h"

namespace hunt {

// Keeps its object's mesh collider on the animated shape of its skinned mesh, every physics step.
class SkinnedMeshCollider : public engine::Behaviour {
    ENGINE_TYPE(SkinnedMeshCollider, engine::Behaviour)
public:
    engine::Ref<engine::MeshCollider> collider;
    engine::Ref<engine::SkinnedMeshRenderer> meshRenderer;
    engine::Mesh* mesh() const { return baked.get(); }

protected:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    std::unique_ptr<engine::Mesh> baked;   // the pose, owned here as long as the component lives
};

}  // namespace hunt
