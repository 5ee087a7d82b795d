/*
 * Builds physics objects in steps: an object is spawned on a layer at a position, then colliders
 * and a body are added to it, each builder returning the new piece for further changes. A recorder
 * component added to such an object turns its trigger and collision callbacks into lines of text
 * in the order they arrive. Tests can compare those lines, count them, or hook into enter and exit
 * to act in the middle of a callback.
 */
#pragma once
// Small builders for physics tests: objects with colliders and bodies, and a component that
// records the physics callbacks it hears.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace test {

// Layer and position are set before the object is returned, so colliders added by the other
// builders join an object that is already in place. Without a parent it is created with a null
// parent transform.
inline engine::GameObject& Spawn(const std::string& name, const engine::Vector3& position, int layer = 0,
                                 engine::GameObject* parent = nullptr) {
    auto& go = engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go.layer(layer);
    go.transform().position(position);
    return go;
}

inline engine::BoxCollider& AddBox(engine::GameObject& go, const engine::Vector3& size = {1, 1, 1},
                                   bool trigger = false) {
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.size(size);
    box.isTrigger(trigger);
    return box;
}

inline engine::SphereCollider& AddSphere(engine::GameObject& go, float radius = 0.5f, bool trigger = false) {
    auto& sphere = go.AddComponent<engine::SphereCollider>();
    sphere.radius(radius);
    sphere.isTrigger(trigger);
    return sphere;
}

// The settings are made after the component has been added, so step the physics only once this has
// returned.
inline engine::Rigidbody& AddBody(engine::GameObject& go, float mass = 1, bool kinematic = false,
                                  bool gravity = true) {
    auto& rb = go.AddComponent<engine::Rigidbody>();
    rb.mass(mass);
    rb.isKinematic(kinematic);
    rb.useGravity(gravity);
    return rb;
}

// Writes "enter <other>", "stay <other>", "exit <other>" and "hit <other>" as the callbacks come.
class PhysicsRecorder : public engine::Behaviour {
    ENGINE_TYPE(PhysicsRecorder, engine::Behaviour)
public:
    std::vector<std::string> calls;
    // Grows together with the "hit" lines alone: the second "hit" in `calls` belongs to the second
    // element here.
    std::vector<engine::Collision> collisions;
    std::function<void(engine::Collider&)> onEnter;
    std::function<void(engine::Collider&)> onExit;

    // Compares whole lines, and each match adds 1. With "enter A", "stay A", "stay A" recorded,
    // "stay A" gives 2 and "stay" gives 0.
    int Count(const std::string& call) const {
        int n = 0;
        for (auto& c : calls) n += c == call;
        return n;
    }

protected:
    void OnTriggerEnter(engine::Collider& other) override {
        // The line is written before the hook runs, so the hook finds its own event in `calls`,
        // and events it sets off are listed after it. An unset hook is skipped, as calling an
        // empty std::function throws.
        calls.push_back("enter " + other.name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(engine::Collider& other) override { calls.push_back("stay " + other.name()); }
    void OnTriggerExit(engine::Collider& other) override {
        calls.push_back("exit " + other.name());
        if (onExit) onExit(other);
    }
    void OnCollisionEnter(const engine::Collision& collision) override {
        // A collision may carry no collider; it is then recorded as "hit ?" instead of reading a
        // name through null.
        calls.push_back("hit " + (collision.collider ? collision.collider->name() : std::string("?")));
        collisions.push_back(collision);
    }
};

}  // namespace test
