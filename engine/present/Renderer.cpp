/*
 * Keeps a renderer's material slots, its world bounds and its visible flag. Asking for a material
 * of its own swaps the shared one in that slot for a copy, which the present system keeps until
 * this renderer is destroyed. Enabling registers the renderer with that system, whose frame pass
 * then feeds it the cameras; every change of the flag goes through one setter, which tells the
 * components of the object.
 */
#include "engine/present/Renderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/present/Camera.h"
#include "engine/present/PresentSystem.h"

namespace engine {

Material* Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front().Get();
}

void Renderer::sharedMaterial(Material* m) {
    if (sharedMaterials.empty())
        sharedMaterials.emplace_back(m);
    else
        sharedMaterials.front() = Ref<Material>(m);
}

// Null for a slot that is out of range or empty. The copy is written to both lists, so a second
// call finds them equal and returns the same copy. If another material has been put in the slot
// since, they differ and a new copy is made from that one.
Material* Renderer::OwnCopy(size_t index) {
    if (index >= sharedMaterials.size()) return nullptr;
    if (ownCopies.size() < sharedMaterials.size()) ownCopies.resize(sharedMaterials.size());
    Material* current = sharedMaterials[index].Get();
    if (!current) return nullptr;
    if (ownCopies[index].Get() == current) return current;
    Material* copy = Material::Instantiate(*current);
    sharedMaterials[index] = Ref<Material>(copy);
    ownCopies[index] = Ref<Material>(copy);
    return copy;
}

Material* Renderer::material() { return OwnCopy(0); }

void Renderer::OnDestroy() {
    // Find, not Get: a service must not be created just to release copies while things are torn
    // down.
    auto* present = PresentSystem::Find();
    if (!present) return;
    for (auto& copy : ownCopies) present->Release(copy.Get());
    ownCopies.clear();
}

void Renderer::material(Material* m) { sharedMaterial(m); }

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    out.reserve(sharedMaterials.size());
    // Empty slots give null entries, so the indices match those of sharedMaterials.
    for (size_t i = 0; i < sharedMaterials.size(); ++i) out.push_back(OwnCopy(i));
    return out;
}

void Renderer::materials(const std::vector<Material*>& list) {
    sharedMaterials.assign(list.begin(), list.end());
}

Vector3 Renderer::WorldBoundsCenter() const { return transform().TransformPoint(boundsCenter); }

Vector3 Renderer::WorldBoundsExtents() const {
    // The world-aligned box around the rotated, scaled local box.
    const glm::mat3 r = glm::mat3_cast(transform().rotation());
    const Vector3 s = transform().lossyScale();
    // A mirroring (negative) scale must not give a negative half size.
    const Vector3 e{std::fabs(boundsExtents.x * s.x), std::fabs(boundsExtents.y * s.y),
                    std::fabs(boundsExtents.z * s.z)};
    // Each world axis sums what every local axis contributes to it, signs dropped. glm stores
    // columns first, hence r[col][row]. Half sizes (2, 1, 1) turned a quarter around y become (1,
    // 1, 2).
    Vector3 out{0, 0, 0};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) out[row] += std::fabs(r[col][row]) * e[col];
    return out;
}

void Renderer::OnEnable() { PresentSystem::Get().Register(*this); }

void Renderer::OnDisable() {
    if (auto* ps = PresentSystem::Find()) ps->Unregister(*this);
    // UpdateVisibility skips a disabled renderer, so the change to invisible has to be reported
    // here.
    SetVisible(false);
}

void Renderer::SetVisibleForTests(std::optional<bool> value) {
    forced = value;
    if (forced && isActiveAndEnabled()) SetVisible(*forced);
}

// This renderer's own override wins over the one for all, and that one over the cameras.
void Renderer::UpdateVisibility(const std::vector<Camera*>& cameras, std::optional<bool> forcedForAll) {
    if (!isActiveAndEnabled()) return;
    bool seen = false;
    if (forced) {
        seen = *forced;
    } else if (forcedForAll) {
        seen = *forcedForAll;
    } else if (!cameras.empty()) {   // with no camera nothing is seen, and the bounds are not needed
        const Vector3 center = WorldBoundsCenter();
        const Vector3 extents = WorldBoundsExtents();
        const int layer = gameObject().layer();
        for (Camera* cam : cameras)
            if (cam->Sees(center, extents, layer)) {
                seen = true;
                break;
            }
    }
    SetVisible(seen);
}

void Renderer::SetVisible(bool value) {
    if (visible == value) return;
    // Set before the handlers run, so that they read the new state from isVisible().
    visible = value;
    GameObject& go = gameObject();
    if (go.IsBeingDestroyed()) return;   // nobody is left to tell
    // Components are only ever removed at the end of the frame, so the list can be walked in
    // place; one added by a handler hears the next change.
    const auto& list = go.components();
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        Component& c = *list[i];
        if (value)
            ComponentEvents::BecameVisible(c);
        else
            ComponentEvents::BecameInvisible(c);
    }
}

void SkinnedMeshRenderer::BakeMesh(Mesh& into) const {
    // Without a mesh the target still loses its old contents; with one, only vertices and
    // triangles are copied.
    into.Clear();
    if (const Mesh* m = sharedMesh.Get()) {
        into.vertices = m->vertices;
        into.triangles = m->triangles;
    }
}

}  // namespace engine
