#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace hunt {

// The rule of the long-lived service stores: the first one becomes the instance and survives
// scene loads; a later copy (a reloaded first scene brings one) destroys its own object. True when
// `self` is the instance.
template <class T>
bool ClaimStoreInstance(engine::Ref<T>& instance, T& self) {
    T* current = instance.Get();
    if (!current) {
        instance = &self;
        engine::DontDestroyOnLoad(self.gameObject().transform().root().gameObject());
        return true;
    }
    if (current != &self) engine::Destroy(&self.gameObject());
    return current == &self;
}

}  // namespace hunt
