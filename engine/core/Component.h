#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/PassList.h"
#include "engine/core/Type.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct Driver;

// A piece of behaviour or state attached to a scene object.
class Component : public Object {
    ENGINE_TYPE(Component, Object)
public:
    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value);
    // Enabled and on an object active in the hierarchy (its enable step has run).
    bool isActiveAndEnabled() const { return enabledState; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    virtual ~Component();

protected:
    Component() = default;

    // Lifecycle steps, run by the engine. The default frame, physics, after-frame and interface
    // steps are never called again once reached: components that do not define them cost nothing.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnGUI();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}

    // While its physics step has nothing to do, a component can rest there: the step passes it
    // by without calling it, and it keeps its turn among the others for when it wakes.
    void RestFixedUpdate(bool resting);

private:
    friend class GameObject;
    friend class Runtime;
    friend class Lifecycle;
    friend class ComponentEvents;

    GameObject* owner = nullptr;
    bool enabledFlag = true;
    bool enabledState = false;   // enable step ran, disable step not yet
    bool awoken = false;
    bool started = false;
    bool destroyRequested = false;
    bool destroyed = false;   // destroy step ran
    bool dying : 1 = false;         // its disable and destroy steps are running
    bool startQueued : 1 = false;   // waits among the runtime's pending starts
    uint8_t missingSteps : 4 = 0;   // default steps reached, so never called again
    uint8_t restingSteps : 4 = 0;   // steps passed by for now (see RestFixedUpdate)
    ListSlot slots[4];   // places in the runtime's per-step lists
    Driver* hostedDrivers = nullptr;   // pending routine drivers run on this component
    Driver* ownedDrivers = nullptr;    // pending drivers of routines its members made
};

// Delivers the engine's notifications to a component: physics callbacks after a fixed step,
// visibility changes, application pause and focus. Used by the engine's services only.
class ComponentEvents {
public:
    static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
    static void TriggerStay(Component& c, Collider& other) { c.OnTriggerStay(other); }
    static void TriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }
    static void CollisionEnter(Component& c, const Collision& collision) { c.OnCollisionEnter(collision); }
    static void BecameVisible(Component& c) { c.OnBecameVisible(); }
    static void BecameInvisible(Component& c) { c.OnBecameInvisible(); }
    static void ApplicationPause(Component& c, bool paused) { c.OnApplicationPause(paused); }
    static void ApplicationFocus(Component& c, bool focused) { c.OnApplicationFocus(focused); }
};

}  // namespace engine

#include "engine/core/FieldTable.h"
