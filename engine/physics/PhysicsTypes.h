#pragma once

namespace engine {

// Registers the physics components and the mesh asset, so scenes and templates can name them.
void RegisterPhysicsTypes();

}  // namespace engine
