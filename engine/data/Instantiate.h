#pragma once
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {

// Deep copies of object trees (a template held by a resource, or a live object): names, active
// flags, layers, tags, local transforms and every component with its described fields and event
// lists. References into the copied tree point into the copy; others are kept. The root's name
// gets "(Clone)". The copy's awake and enable run inside the call, object by object, with the
// parent already set; a copy that instantiates another in its enable finishes that one first.

// Under `parent` with the original's local transform, or at the root of the active scene where
// the original is in the world.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
// At a world position and rotation, under `parent` when given; the local scale is the original's.
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

namespace detail {
// The copy of `component` in a copy of its whole object.
Component* InstantiateComponent(const Component& component, Transform* parent, const Vector3* position,
                                const Quaternion* rotation);
}

// Copies the component's object and returns the copy's matching component.
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
    return dynamic_cast<T*>(detail::InstantiateComponent(component, parent, nullptr, nullptr));
}

template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T& component, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
    return dynamic_cast<T*>(detail::InstantiateComponent(component, parent, &position, &rotation));
}

}  // namespace engine
