#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/physics/Mesh.h"

namespace engine {

// Holds the mesh a mesh renderer on the same object draws.
class MeshFilter final : public Component {
    ENGINE_TYPE(MeshFilter, Component)
public:
    Ref<Mesh> sharedMesh;

    static void Describe(FieldTable<MeshFilter>& t) { t.Field("sharedMesh", &MeshFilter::sharedMesh); }
};

}  // namespace engine
