#pragma once
// Object trees from JSON, shared by scene files and templates:
//   {"name": "Deer", "id": "deer", "active": true, "layer": 9, "tag": "Animal",
//    "position": [x, y, z], "rotation": [ex, ey, ez] or [x, y, z, w], "scale": [x, y, z],
//    "components": [{"type": "TypeName", "enabled": true, "fields": {...}}],
//    "children": [ ... ]}
// Every member is optional. {"ref": "id"} in a field names an object of the same file; a text in a
// reference field names a resource.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldTable.h"

namespace engine {

class GameObject;
class Scene;

// A new object at the root of `scene` with nothing but its transform, so no lifecycle runs for
// it wherever the active scene is. Templates and copies are built this way, away from live scenes.
GameObject& CreateRootObject(Scene& scene, std::string name);

// Checks the shape of a JSON array of object trees, none nested deeper than MaxDataNesting (the
// array being the first level); logs the first fault, naming `source`. Its memory follows the
// deepest branch, not the file's size.
bool CheckObjectTrees(const Json& trees, std::string_view source);

// Builds the trees as roots of `scene`, which must not be live (no lifecycle runs while building):
// every object and component of the file first, then their fields. Unknown component types are
// logged and skipped. A malformed array is logged and builds nothing: none.
std::optional<std::vector<GameObject*>> BuildObjectTrees(const Json& trees, Scene& scene, std::string_view source);

}  // namespace engine
