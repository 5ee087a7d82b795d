#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectList.h"
#include "engine/core/Transform.h"

namespace engine {

class PhysicsWorld;
class Scene;
namespace physics {
struct BodyEntry;
struct ColliderEntry;
}  // namespace physics

// A scene object: name, layer, tag, active flag, a transform, ordered components and children.
class GameObject final : public Object {
    ENGINE_TYPE(GameObject, Object)
public:
    using ComponentList = std::vector<std::unique_ptr<Component>, detail::SlabAllocator<std::unique_ptr<Component>>>;

    // A new active object at the root of the active scene, or under `parent`.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);

    int layer() const { return layerIndex; }
    void layer(int l) {
        layerIndex = l < 0 || l > 31 ? 0 : l;
        if (transformPtr) transformPtr->Changed();
    }

    Transform& transform() { return *transformPtr; }
    const Transform& transform() const { return *transformPtr; }

    bool activeSelf() const { return active; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    Scene* scene() const { return owningScene; }
    GameObject* parent() const { return parentObject; }
    const ObjectList& children() const { return childList; }

    // Adds a component; on an active object its awake and enable run inside the call.
    template <class T>
    T& AddComponent() {
        auto c = std::make_unique<T>();
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }
    Component* AddComponent(const TypeInfo& type);   // null when the type cannot be made

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInParent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    Component* GetComponent(const TypeInfo& type) const;
    const ComponentList& components() const { return componentList; }

    // True once Destroy has been asked for this object or one of its parents.
    bool IsBeingDestroyed() const;
    // True while its disable and destroy steps run (or its parents'): nothing on it comes back.
    bool IsDying() const;

    ~GameObject() override;

private:
    friend class Transform;
    friend class Runtime;
    friend class Lifecycle;
    friend class ObjectList;
    friend class PhysicsWorld;

    GameObject();
    void AttachComponent(std::unique_ptr<Component> c);
    // Out of its parent's children or its scene's roots; null when it is in neither.
    std::unique_ptr<GameObject> TakeFromSiblings();
    void SetSceneInSubtree(Scene* scene);

    // What a frame reads (the transform, the walk up and down the hierarchy, the layer) comes
    // first, on the object's first cache lines; names and the component list come after.
    Transform* transformPtr = nullptr;
    GameObject* parentObject = nullptr;
    ObjectList childList;
    int layerIndex = 0;
    uint32_t listSlot = 0;   // its place among its siblings
    Scene* owningScene = nullptr;
    bool active = true;
    bool destroyRequested = false;
    bool dying = false;
    // What the physics world keeps on the object, so a moved object finds what moves with it, and
    // a collider leaves it, without a search: its body (the first enabled one) and the first of
    // its registered colliders, each of which names the next.
    physics::BodyEntry* physicsBody = nullptr;
    physics::ColliderEntry* physicsColliders = nullptr;
    ComponentList componentList;

public:
    std::string name;
    std::string tag = "Untagged";
};

namespace detail {
using ComponentMatch = bool (*)(const Component*);
void CollectInChildren(const GameObject& go, bool includeInactive, ComponentMatch match,
                       std::vector<Component*>& out, bool firstOnly);
template <class T>
bool IsOf(const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : componentList)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : componentList)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parentObject)
        if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<Component*> found;
    detail::CollectInChildren(*this, includeInactive, &detail::IsOf<T>, found, true);
    return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> found;
    detail::CollectInChildren(*this, includeInactive, &detail::IsOf<T>, found, false);
    std::vector<T*> out;
    for (auto* c : found)
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

template <class T> T* Component::GetComponent() const { return owner->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent() const { return owner->GetComponentInParent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return owner->GetComponentInChildren<T>(inc); }
template <class T> std::vector<T*> Component::GetComponents() const { return owner->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return owner->GetComponentsInChildren<T>(inc);
}

// Destroys at the end of the frame, or `delay` scaled seconds later.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
