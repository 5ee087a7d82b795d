#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

// Where an object is: local position, rotation and scale under its parent's transform.
// Parent and children belong to the scene object; the transform reads them from there.
class Transform final : public Component {
    ENGINE_TYPE(Transform, Component)
public:
    Vector3 localPosition() const { return localPos; }
    // Writing the value already there is not a move: the subtree's world poses stay cached and
    // the listener hears nothing (exact compare, so any real change, however small, counts).
    void localPosition(const Vector3& p) {
        if (p == localPos) return;
        localPos = p;
        Moved();
    }
    Quaternion localRotation() const { return localRot; }
    void localRotation(const Quaternion& q) {
        if (q == localRot) return;
        localRot = q;
        Moved();
    }
    Vector3 localScale() const { return localScl; }
    void localScale(const Vector3& s) {
        if (s == localScl) return;
        localScl = s;
        Moved();
    }
    Vector3 localEulerAngles() const { return Quat::EulerAngles(localRot); }
    void localEulerAngles(const Vector3& e) { localRotation(Quat::Euler(e)); }

    Vector3 position() const { return Vector3(World().matrix[3]); }
    void position(const Vector3& p);
    Quaternion rotation() const {
        World();
        return worldRotation;
    }
    void rotation(const Quaternion& q);
    Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
    void eulerAngles(const Vector3& e) { rotation(Quat::Euler(e)); }
    Vector3 lossyScale() const { return World().scale; }

    Vector3 forward() const { return rotation() * Vec::Forward; }
    Vector3 right() const { return rotation() * Vec::Right; }
    Vector3 up() const { return rotation() * Vec::Up; }
    void forward(const Vector3& f) { rotation(Quat::LookRotation(f)); }

    Matrix4 localToWorldMatrix() const { return World().matrix; }
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

    void Translate(const Vector3& worldDelta) { position(position() + worldDelta); }
    void Rotate(const Vector3& eulerDegrees) { localRotation(localRot * Quat::Euler(eulerDegrees)); }
    void LookAt(const Vector3& worldPoint, const Vector3& up = Vec::Up);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
        position(p);
        rotation(q);
    }

    Transform* parent() const { return world.parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root() const;
    int childCount() const;
    Transform* GetChild(int index) const;   // null outside 0 .. childCount - 1
    Transform* Find(std::string_view childName) const;   // a direct child by name ("a/b" walks down)
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& other) const;   // self counts

    // Hears of every change to a transform's values or parent and to an object's layer: the
    // physics follows its unmoving colliders through it instead of looking at each one every step.
    struct Listener {
        virtual void TransformChanged(GameObject& go) = 0;
        // The same notice by the transform: a listener that lists changed transforms need not
        // read their objects until it looks at them.
        virtual void TransformChanged(Transform& t) { TransformChanged(t.gameObject()); }
        // The object was put under another parent (after its TransformChanged).
        virtual void ParentChanged(GameObject&) {}
        // A transform is being destroyed while it carries this listener's mark.
        virtual void Forget(Transform&) {}

    protected:
        ~Listener() = default;
        // One number the listener keeps on each transform (its place in a list, say); 0 as made.
        static uint32_t& Mark(Transform& t) { return t.world.listenerMark; }
    };
    static inline Listener* listener = nullptr;
    void Changed() {
        if (listener) listener->TransformChanged(*this);
    }

    ~Transform() override;

private:
    friend class GameObject;

    // The world pose, kept until this transform or one above it moves. A dirty transform has
    // only dirty transforms below it, so marking stops at the first one already dirty.
    // A frame reads the local pose, the world rotation and the flags on one cache line, the
    // matrix on the next, the scale after it; the inverse, rarely asked for, comes last. The
    // parent's transform and the listener's mark share the scale's line: rebuilding the pose
    // writes it anyway, and a move, which asks for the parent, marks it.
    struct WorldPose {
        alignas(64) Matrix4 matrix{1.f};
        Vector3 scale{1, 1, 1};
        uint32_t listenerMark = 0;
        Transform* parent = nullptr;   // kept with the object's parent link
        Matrix4 inverse{1.f};
    };

    const WorldPose& World() const {
        if (worldDirty) Refresh();
        return world;
    }
    void Refresh() const;
    void Moved();   // this transform's local pose or parent changed
    void Invalidate();   // its world pose and those below it are to be rebuilt

    Vector3 localPos{0, 0, 0};
    Quaternion localRot{1, 0, 0, 0};
    Vector3 localScl{1, 1, 1};
    mutable Quaternion worldRotation{1, 0, 0, 0};
    mutable bool worldDirty = true;
    mutable bool inverseDirty = true;
    // Every child's world pose is dirty (so every one below them): until one of them is rebuilt,
    // marking this one need not visit them. A child comes dirty (made, or moved under a parent).
    bool childrenDirty = false;
    mutable WorldPose world;
};

}  // namespace engine
