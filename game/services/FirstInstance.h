#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace hunt {

// The rule of the long-lived service objects: the first becomes the instance and survives scene
// loads; a later one (its scene loaded again) destroys its own object. True when `self` is the
// instance.
template <class T>
bool KeepFirstInstance(engine::Ref<T>& instance, T& self) {
    T* current = instance.Get();
    if (current && current != &self) {
        engine::Destroy(&self.gameObject());
        return false;
    }
    instance = &self;
    engine::DontDestroyOnLoad(self.gameObject().transform().root().gameObject());
    return true;
}

// Clears the instance when `self` holds it.
template <class T>
void ReleaseInstance(engine::Ref<T>& instance, T& self) {
    if (instance.Get() == &self) instance = nullptr;
}

}  // namespace hunt
