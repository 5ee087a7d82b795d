#pragma once
// Resources by path without extension ("Zavurav/Cars", "Lang/Settings") under the resource root:
//   <path>.json  {"type": "<registered Asset type>", "fields": {...}}  a data asset
//                {"template": <object tree>}                          a template (never live)
//   <path>.xml, <path>.txt                                           a TextAsset with the text
// Loaded once per runtime and cached. A missing resource, or one of another type, is none; a file
// that cannot be loaded is logged once and is none for the rest of the runtime.
#include <filesystem>
#include <string_view>
#include <type_traits>


#include "engine/core/GameObject.h"

namespace engine {

class Resources {
public:
    // The asset or template root at `path`, or null (logged) when there is none.
    static Object* Load(std::string_view path);

    // Typed: an asset of type T; for a component type, that component on the template's root;
    // null (logged) when the resource is missing or of another type.
    template <class T>
    static T* Load(std::string_view path) {
        Object* o = Load(path);
        if (!o) return nullptr;
        T* typed = nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            if (auto* root = dynamic_cast<GameObject*>(o)) typed = root->GetComponent<T>();
        } else {
            typed = dynamic_cast<T*>(o);
        }
        if (!typed) LogWrongType(path, *o, T::StaticType().name);
        return typed;
    }

    // Releases nothing: resources live as long as the runtime that loaded them.
    static void UnloadUnusedAssets() {}

    // The folder resources load from: $HUNT_ASSETS/resources when set, else the source tree's
    // assets/resources. Tests set their own; an empty path restores the default.
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();

private:
    static void LogWrongType(std::string_view path, const Object& found, std::string_view wanted);
};

}  // namespace engine
