/*
 * Builds scene objects into a hierarchy, switches them on and off, attaches and finds their
 * components, and takes requests to destroy them. Ownership runs downwards: a parent's child list
 * or a scene's root list holds the object, while parentObject and owningScene are plain back
 * pointers. State that depends on ancestors is worked out by walking up those pointers on each
 * query. Enable, disable and destroy steps are handed to Lifecycle.
 */
#include "engine/core/GameObject.h"

#include <fmt/format.h>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject() {
    auto t = std::unique_ptr<Transform>(new Transform());
    t->owner = this;
    // Stays valid as componentList grows, since growth moves the unique_ptr and not the Transform
    // it holds.
    transformPtr = t.get();
    componentList.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children and components go with their object; their destroy steps ran before.
    childList.clear();
    // Explicitly after the children: reverse member order alone would destroy componentList,
    // transform included, before childList.
    componentList.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject& go = *owned;
    go.name = std::move(name);
    Lifecycle::Arrived();
    if (parent) {
        GameObject& p = parent->gameObject();
        go.parentObject = &p;
        go.transformPtr->world.parent = parent;
        go.owningScene = p.owningScene;
        p.childList.push_back(std::move(owned));
    } else {
        Scene& scene = Runtime::Current().ActiveScene();
        go.owningScene = &scene;
        scene.rootList.push_back(std::move(owned));
    }
    return go;   // a new object has only its transform: nothing to enable yet
}

// The caller becomes the owner, so dropping the result destroys the object and its subtree. The
// parent is asked first because a child has a scene too but isn't among its roots.
std::unique_ptr<GameObject> GameObject::TakeFromSiblings() {
    if (parentObject) return parentObject->childList.Take(*this);
    if (owningScene) return owningScene->rootList.Take(*this);
    return nullptr;
}

void GameObject::SetSceneInSubtree(Scene* scene) {
    owningScene = scene;
    for (auto& c : childList) c->SetSceneInSubtree(scene);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parentObject)
        if (!g->active) return false;
    return owningScene && owningScene->IsLive();
}

void GameObject::SetActive(bool value) {
    if (active == value) return;
    // Compared before and after the flag changes: switching on a child of an inactive parent gives
    // false both times, so the flag is stored and no lifecycle step runs.
    bool was = activeInHierarchy();
    active = value;
    bool now = activeInHierarchy();
    if (was == now) return;
    if (now)
        Lifecycle::Activate(*this);
    else
        Lifecycle::Deactivate(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    c->owner = this;
    Lifecycle::Arrived();
    Component& ref = *c;
    componentList.push_back(std::move(c));
    // Runs once the component is in the list, so a lookup made while it is being enabled can find
    // it.
    if (activeInHierarchy()) Lifecycle::EnableComponent(ref);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create || !type.IsA(Component::StaticType()) || type.IsA(Transform::StaticType())) {
        Log::Error(fmt::format("Cannot add a component of type {} to {}", type.name, name));
        return nullptr;
    }
    auto obj = type.create();
    auto* c = dynamic_cast<Component*>(obj.get());
    if (!c) return nullptr;
    // Ownership leaves obj only after the cast succeeded; on the early return above, obj still
    // frees the object.
    obj.release();
    AttachComponent(std::unique_ptr<Component>(c));
    return c;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : componentList)
        if (c->GetType().IsA(type)) return c.get();
    return nullptr;
}

bool GameObject::IsBeingDestroyed() const {
    for (const GameObject* g = this; g; g = g->parentObject)
        if (g->destroyRequested) return true;
    return false;
}

bool GameObject::IsDying() const {
    for (const GameObject* g = this; g; g = g->parentObject)
        if (g->dying) return true;
    return false;
}

namespace detail {

void CollectInChildren(const GameObject& go, bool includeInactive, ComponentMatch match,
                       std::vector<Component*>& out, bool firstOnly) {
    // Skips the whole subtree, as nothing below an inactive object can be active.
    if (!includeInactive && !go.activeInHierarchy()) return;
    for (auto& c : go.components()) {
        if (match(c.get())) {
            out.push_back(c.get());
            if (firstOnly) return;
        }
    }
    for (auto& child : go.children()) {
        CollectInChildren(*child, includeInactive, match, out, firstOnly);
        // Relies on `out` being empty at the outermost call; an earlier entry would end the search
        // after the first child.
        if (firstOnly && !out.empty()) return;
    }
}

}  // namespace detail

namespace {

void ScheduleDestroy(Object* target, float delay) {
    if (!target) return;
    Lifecycle::ScheduleDestroy(Runtime::Current().internals(), *target,
                               Time::timeAsDouble() + std::max(0.f, delay));
}

}  // namespace

void Destroy(GameObject* object, float delay) {
    if (object && delay <= 0) Lifecycle::MarkDestroyRequested(*object);   // never starts from now on
    ScheduleDestroy(object, delay);
}

void Destroy(Component* component, float delay) {
    // A null component fails this cast, passes the check below and is dropped by ScheduleDestroy.
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Destroying a transform is not permitted; destroy its object instead");
        return;
    }
    if (component && delay <= 0) Lifecycle::MarkDestroyRequested(*component);
    ScheduleDestroy(component, delay);
}

void DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    auto& runtime = Runtime::Current();
    if (root->scene() == &runtime.SurviveScene()) return;
    runtime.MoveToScene(*root, runtime.SurviveScene());
}

}  // namespace engine
