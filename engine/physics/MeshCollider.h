#pragma once
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Mesh.h"

namespace engine {

// Triangles from `sharedMesh`, or from the collider's own vertices and triangles when it has
// none. A convex one is the hull of the vertices and can be part of a moving body; a non-convex
// one is static or carried by a kinematic body. Setting the mesh, even to the same one, rebuilds
// the shape from the mesh's current geometry.
class MeshCollider final : public Collider {
    ENGINE_TYPE(MeshCollider, Collider)
public:
    Mesh* sharedMesh() const { return mesh.Get(); }
    void sharedMesh(Mesh* value);
    bool convex() const { return convexValue; }
    void convex(bool value);

    const std::vector<Vector3>& vertices() const { return ownVertices; }
    const std::vector<int>& triangles() const { return ownTriangles; }
    void SetGeometry(std::vector<Vector3> vertices, std::vector<int> triangles);

    static void Describe(FieldTable<MeshCollider>& t) {
        t.Field("sharedMesh", &MeshCollider::mesh);
        t.Field("convex", &MeshCollider::convexValue);
        t.Field("vertices", &MeshCollider::ownVertices);
        t.Field("triangles", &MeshCollider::ownTriangles);
    }

protected:
    physics::ShapeRef BuildShape(const Vector3& scale, physics::ShapeMaker& make, Vector3& offset) const override;

private:
    Ref<Mesh> mesh;
    bool convexValue = false;
    std::vector<Vector3> ownVertices;
    std::vector<int> ownTriangles;
};

}  // namespace engine
