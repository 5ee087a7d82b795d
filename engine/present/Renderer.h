#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/PassList.h"
#include "engine/core/FieldTable.h"
#include "engine/physics/Mesh.h"
#include "engine/present/Material.h"

namespace engine {

class Camera;

// What draws an object, headless: its materials and whether a camera sees it.
//
// Visibility is re-checked once a frame: a renderer is visible while it is enabled on an active
// object and its bounds (the object's position, or a box around it) lie in the view of an enabled
// camera that draws its layer. Each change calls OnBecameVisible / OnBecameInvisible on the
// components of its object, once. Tests may force it.
//
// Materials: the shared ones are the assets; `material()` / `materials()` give this renderer its
// own copies on first use, which it then draws with (so `sharedMaterial()` returns the copy).
class Renderer : public Component {
    ENGINE_TYPE(Renderer, Component)
public:
    std::vector<Ref<Material>> sharedMaterials;
    Vector3 boundsCenter{0, 0, 0};    // in the object's local space
    Vector3 boundsExtents{0, 0, 0};   // half size in local space; zero tests the point only

    bool isVisible() const { return visible; }

    Material* sharedMaterial() const;
    void sharedMaterial(Material* m);
    Material* material();              // this renderer's own copy of the first material
    void material(Material* m);        // draws with `m` itself from now on
    std::vector<Material*> materials();   // own copies of all
    void materials(const std::vector<Material*>& list);   // draws with these themselves

    // The world box the cameras test.
    Vector3 WorldBoundsCenter() const;
    Vector3 WorldBoundsExtents() const;

    // Tests: forces this renderer's visibility (reported at once when it changes); none hands it
    // back to the cameras from the next frame.
    void SetVisibleForTests(std::optional<bool> visible);

    // Run by the present system once a frame.
    void UpdateVisibility(const std::vector<Camera*>& cameras, std::optional<bool> forcedForAll);

    static void Describe(FieldTable<Renderer>& t) {
        t.Field("sharedMaterials", &Renderer::sharedMaterials);
        t.Field("boundsCenter", &Renderer::boundsCenter);
        t.Field("boundsExtents", &Renderer::boundsExtents);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;   // frees its own material copies: respawned objects must not pile them up

private:
    friend class PresentSystem;
    ListSlot presentSlot;   // in the present system
    Material* OwnCopy(size_t index);
    void SetVisible(bool value);

    bool visible = false;
    std::optional<bool> forced;
    std::vector<Ref<Material>> ownCopies;   // per slot: the copy made for this renderer, if any
};

class MeshRenderer final : public Renderer {
    ENGINE_TYPE(MeshRenderer, Renderer)
};

// A renderer of a mesh deformed by bones. Headless nothing deforms it: its current pose is the
// mesh as it was made.
class SkinnedMeshRenderer final : public Renderer {
    ENGINE_TYPE(SkinnedMeshRenderer, Renderer)
public:
    Ref<Mesh> sharedMesh;

    // The current pose into `into` (cleared first; left empty without a mesh).
    void BakeMesh(Mesh& into) const;

    static void Describe(FieldTable<SkinnedMeshRenderer>& t) { t.Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh); }
};

}  // namespace engine
