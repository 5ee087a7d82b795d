#pragma once
#include "engine/core/Behaviour.h"

namespace hunt {

// The generic singleton base: the most recently created component of T is the instance. Each T
// has its own. Subclasses that override a step run the base's first, and declare themselves with
// ENGINE_TYPE(T, engine::Behaviour): the base has no engine identity of its own.
template <class T>
class SingletoneBehaviour : public engine::Behaviour {
public:
    static SingletoneBehaviour* Instance() { return instance.Get(); }

    // Instance() as a T, or none.
    virtual T* GetInstance() const = 0;

protected:
    void Awake() override { instance = this; }
    // Only the instance clears itself: destroying an older one leaves the newer in place.
    void OnDestroy() override {
        if (instance.Get() == this) instance = nullptr;
    }
    void OnEnable() override {}
    void OnDisable() override {}

private:
    static inline engine::Ref<SingletoneBehaviour> instance;
};

}  // namespace hunt
