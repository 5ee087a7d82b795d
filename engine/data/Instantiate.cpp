/*
 * Copies an object tree in two passes, then places the result. TreeCopier first creates the
 * objects and components and records each original with its copy, then copies the fields through
 * that record. Place sets the root's pose and moves it under the parent or into the active scene.
 * The overloads for objects and for components all go through InstantiateTree.
 */
#include "engine/data/Instantiate.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/FieldTable.h"
#include "engine/data/SceneFile.h"

namespace engine {
namespace {

constexpr const char kCloneSuffix[] = "(Clone)";
constexpr const char kNoEngineType[] =
    "Component {} of {} does not declare its own engine type; its copy is a {}";

// Builds the copy away from live scenes: objects and components first, so every reference into
// the tree can be remapped when the fields are copied.
class TreeCopier {
public:
    GameObject& CopyRoot(const GameObject& original) {
        GameObject& root = CreateRootObject(Runtime::Current().TemplateScene(), original.name + kCloneSuffix);
        CopyObject(original, root);
        // Runs only once the whole tree is mapped: a root component may refer to a child's
        // component, which has no entry until the walk has reached it.
        for (auto& [src, dst] : pairs) CopyFields(*src, *dst, ctx);
        return root;
    }

    // Null for a component outside the copied tree or one whose type could not be made.
    Component* CopyOf(const Component& c) const {
        auto it = ctx.map.find(&c);
        return it == ctx.map.end() ? nullptr : dynamic_cast<Component*>(it->second);
    }

private:
    void CopyObject(const GameObject& src, GameObject& dst) {
        dst.tag = src.tag;
        dst.layer(src.layer());
        const Transform& from = src.transform();
        Transform& to = dst.transform();
        to.localPosition(from.localPosition());
        to.localRotation(from.localRotation());
        to.localScale(from.localScale());
        ctx.map[&src] = &dst;
        ctx.map[&from] = &to;
        for (auto& c : src.components()) {
            // The new object already has its transform, filled in above, so adding another is
            // skipped.
            if (c.get() == &from) continue;
            Component* copy = dst.AddComponent(c->GetType());   // logs a type it cannot make
            if (!copy) continue;
            const Component& original = *c;
            // A class that inherits GetType from its base gets a copy of the base type. This is
            // logged, and the copy is still kept and mapped.
            if (typeid(*copy) != typeid(original))
                Log::Error(fmt::format(kNoEngineType, typeid(original).name(), src.name, c->GetType().name));
            if (!c->enabled()) copy->SetEnabled(false);
            ctx.map[c.get()] = copy;
            pairs.emplace_back(c.get(), copy);
        }
        for (auto& child : src.children()) CopyObject(*child, GameObject::Create(child->name, &dst.transform()));
        // This is the object's own flag, so a child that is active under an inactive parent stays
        // marked active.
        if (!src.activeSelf()) dst.SetActive(false);
    }

    CopyContext ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;
};

// Puts the finished copy where it belongs; its awake and enable run here when that is live.
void Place(GameObject& copy, const GameObject& original, Transform* parent, const Vector3* position,
           const Quaternion* rotation) {
    Transform& t = copy.transform();
    if (position && rotation) {
        // With an unrotated, unscaled parent at x = 10, a world x of 12 becomes a local x of 2.
        t.localPosition(parent ? parent->InverseTransformPoint(*position) : *position);
        // Undoes the parent's rotation, so that parent times local gives the wanted one: 120
        // degrees under a parent turned 90 about the same axis leaves 30.
        t.localRotation(parent ? glm::normalize(glm::inverse(parent->rotation()) * *rotation) : *rotation);
    } else if (!parent) {
        // The original may sit under a parent the copy won't have: local x 1 under a plain parent
        // at x = 5 puts the copy at 6.
        t.localPosition(original.transform().position());
        t.localRotation(original.transform().rotation());
    }
    if (parent)
        t.SetParent(parent, false);
    else
        Runtime::Current().MoveToScene(copy, Runtime::Current().ActiveScene());
}

GameObject* InstantiateTree(const GameObject& original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation, const Component* wanted, Ref<Component>* wantedCopy) {
    TreeCopier copier;
    GameObject& copy = copier.CopyRoot(original);
    // Taken before Place, since awake or enable code run there may destroy the component.
    if (wanted && wantedCopy) *wantedCopy = Ref<Component>(copier.CopyOf(*wanted));
    Ref<GameObject> alive(&copy);
    Place(copy, original, parent, position, rotation);
    // The copy's own awake or enable may have destroyed it, so the result comes from the Ref, not
    // from the earlier reference.
    return alive.Get();
}

}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return InstantiateTree(original, parent, nullptr, nullptr, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return InstantiateTree(original, parent, &position, &rotation, nullptr, nullptr);
}

namespace detail {
Component* InstantiateComponent(const Component& component, Transform* parent, const Vector3* position,
                                const Quaternion* rotation) {
    Ref<Component> copy;
    // The returned object is not used: the component can be gone while its object still lives, so
    // its own Ref decides.
    InstantiateTree(component.gameObject(), parent, position, rotation, &component, &copy);
    return copy.Get();
}
}  // namespace detail

}  // namespace engine
