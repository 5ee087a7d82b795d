/*
 * Keeps world poses up to date on demand: a changed local value ends in Moved, which tells the
 * listener and marks the subtree dirty, and the next read through World() runs Refresh, parents
 * first. World-space setters convert into the parent's space and go through the local ones.
 * SetParent moves the object between owning lists, then restores its pose and switches its
 * activity if that changed.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

namespace engine {

Transform::~Transform() {
    if (world.listenerMark && listener) listener->Forget(*this);
}

void Transform::Refresh() const {
    // Translation * rotation * scale, written out: the rotation's columns scaled, then the offset.
    const glm::mat3 r = glm::mat3_cast(localRot);
    const Vector4 x(r[0] * localScl.x, 0.f), y(r[1] * localScl.y, 0.f), z(r[2] * localScl.z, 0.f);
    if (Transform* p = world.parent) {
        const WorldPose& above = p->World();
        // Both are affine (bottom row 0 0 0 1), so the product skips the terms that are zero.
        const Matrix4& a = above.matrix;
        world.matrix[0] = a[0] * x.x + a[1] * x.y + a[2] * x.z;
        world.matrix[1] = a[0] * y.x + a[1] * y.y + a[2] * y.z;
        world.matrix[2] = a[0] * z.x + a[1] * z.y + a[2] * z.z;
        world.matrix[3] = a[0] * localPos.x + a[1] * localPos.y + a[2] * localPos.z + a[3];
        worldRotation = p->worldRotation * localRot;
        // Multiplied per axis, without the rotation: under a parent scaled (2, 1, 1), a child
        // turned 90 degrees about z reports (2, 1, 1) though the matrix stretches its y axis.
        world.scale = above.scale * localScl;
        // Without this, the parent's next Invalidate would skip its children and leave this pose
        // stale.
        p->childrenDirty = false;   // this one is clean now
    } else {
        world.matrix = Matrix4(x, y, z, Vector4(localPos, 1.f));
        worldRotation = localRot;
        world.scale = localScl;
    }
    worldDirty = false;
    inverseDirty = true;
}

// The listener hears of each change, even when the pose is already dirty and Invalidate stops at
// once. It is told first, so a world pose read during the notice can still be the old one.
void Transform::Moved() {
    Changed();
    Invalidate();
}

void Transform::Invalidate() {
    // Holds because Refresh cleans the parent before the child, so no clean transform sits under a
    // dirty one.
    if (worldDirty) return;   // everything below is dirty already
    worldDirty = true;
    // An object moved in every frame (an animal walking, a body the physics moves) is moved again
    // before anything read its children: they need no visit to learn what they know.
    if (childrenDirty) return;
    for (auto& child : gameObject().children()) child->transform().Invalidate();
    childrenDirty = true;
}

Matrix4 Transform::worldToLocalMatrix() const {
    World();
    if (inverseDirty) {
        world.inverse = glm::inverse(world.matrix);
        inverseDirty = false;
    }
    return world.inverse;
}

void Transform::position(const Vector3& p) {
    Transform* above = parent();
    localPosition(above ? above->InverseTransformPoint(p) : p);
}

void Transform::rotation(const Quaternion& q) {
    Transform* above = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left; normalizing
    // keeps rounding errors from building up.
    localRotation(glm::normalize(above ? glm::inverse(above->rotation()) * q : q));
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return Vector3(localToWorldMatrix() * Vector4(point, 1.f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Vector3(worldToLocalMatrix() * Vector4(point, 1.f));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    Vector3 dir = worldPoint - position();
    // A point at the transform's own position gives no direction, so the rotation stays.
    if (Vec::SqrMagnitude(dir) > 0) rotation(Quat::LookRotation(dir, up));
}

namespace {

// An object without a parent must be in a scene, whose roots are then its siblings.
ObjectList& SiblingList(GameObject& go) {
    if (go.parent()) return const_cast<ObjectList&>(go.parent()->children());
    return const_cast<ObjectList&>(go.scene()->roots());
}

}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& go = gameObject();
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (target == go.parent() && (target || go.scene())) return;
    if (newParent && newParent->IsChildOf(*this)) return;   // would make a cycle

    // Read before the links change; afterwards these would give the pose under the new parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool was = go.activeInHierarchy();

    std::unique_ptr<GameObject> owned = go.TakeFromSiblings();
    if (!owned) return;
    Lifecycle::Arrived();

    Scene* scene = target ? target->scene() : go.scene();
    if (target) {
        go.parentObject = target;
        world.parent = newParent;
        target->childList.push_back(std::move(owned));
    } else {
        go.parentObject = nullptr;
        world.parent = nullptr;
        scene->rootList.push_back(std::move(owned));
    }
    go.SetSceneInSubtree(scene);
    // The reads above left this transform clean, and a new parent with childrenDirty set would not
    // visit it, so it has to be marked here.
    Moved();   // under another parent now
    if (listener) listener->ParentChanged(go);

    if (worldPositionStays) {
        position(worldPos);
        rotation(worldRot);
        Transform* p = parent();
        if (p) {
            Vector3 ps = p->lossyScale();
            // A world scale of 2 under a parent scale of 4 becomes 0.5; where the parent's axis is
            // 0, the world value is kept as the local one.
            auto safe = [](float a, float b) { return b != 0 ? a / b : a; };
            localScale({safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)});
        } else {
            localScale(worldScale);
        }
    }

    // Compared after the pose is restored, so code run by activation sees the final placement.
    bool now = go.activeInHierarchy();
    if (was != now) {
        if (now)
            Lifecycle::Activate(go);
        else
            Lifecycle::Deactivate(go);
    }
}

Transform& Transform::root() const {
    GameObject* g = &gameObject();
    while (g->parent()) g = g->parent();
    return g->transform();
}

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform* Transform::GetChild(int index) const {
    auto& list = gameObject().children();
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(index)]->transform();
}

// "a/b" finds the first child named "a", then "b" below it. A missing part ends the walk with
// null, as does an empty path; "a/" gives "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& c : at->gameObject().children())
            if (c->name == part) {
                next = &c->transform();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::GetSiblingIndex() const {
    GameObject& go = gameObject();
    return static_cast<int>(SiblingList(go).IndexOf(go));
}

void Transform::SetSiblingIndex(int index) {
    GameObject& go = gameObject();
    auto& list = SiblingList(go);
    // The list holds the object itself, so the upper bound is at least 0. Among three siblings, 7
    // becomes 2 and -1 becomes 0.
    list.Move(go, static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1)));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList(gameObject()).size()) - 1); }

bool Transform::IsChildOf(const Transform& other) const {
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (g == &other.gameObject()) return true;
    return false;
}

}  // namespace engine
