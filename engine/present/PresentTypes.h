#pragma once

namespace engine {

// Makes the present types (clips, sources, renderers, materials, lights, cameras ...) known by
// name to scene, template and resource files.
void RegisterPresentTypes();

}  // namespace engine
