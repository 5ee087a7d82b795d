#pragma once
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/FieldTable.h"

namespace engine {

// Triangle geometry: vertices in local space and three vertex indices per triangle. A triangle's
// front face is the side (v1 - v0) x (v2 - v0) points to; rays meet front faces only.
class Mesh final : public Asset {
    ENGINE_TYPE(Mesh, Asset)
public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    void Clear() {
        vertices.clear();
        triangles.clear();
    }

    static void Describe(FieldTable<Mesh>& t) {
        t.Field("name", &Mesh::name);
        t.Field("vertices", &Mesh::vertices);
        t.Field("triangles", &Mesh::triangles);
    }
};

}  // namespace engine
