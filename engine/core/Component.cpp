#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {

// Freed only after its disable step, so it is in no list; the check keeps a stray entry from
// outliving it all the same.
Component::~Component() {
    if (auto* rt = Runtime::TryCurrent()) Lifecycle::Forget(rt->internals(), *this);
}

Transform& Component::transform() const { return owner->transform(); }
const std::string& Component::name() const { return owner->name; }

void Component::SetEnabled(bool value) {
    if (enabledFlag == value) return;
    enabledFlag = value;
    if (!owner || destroyed) return;
    if (value) {
        if (owner->activeInHierarchy()) Lifecycle::EnableComponent(*this);
    } else {
        Lifecycle::DisableComponent(*this);
    }
}

void Component::RestFixedUpdate(bool resting) { Lifecycle::SetResting(*this, StepFixed, resting); }

// Reaching a default step means the component has none of its own: drop it from that list.
void Component::Update() { Lifecycle::SetMissing(*this, StepUpdate); }
void Component::FixedUpdate() { Lifecycle::SetMissing(*this, StepFixed); }
void Component::LateUpdate() { Lifecycle::SetMissing(*this, StepLate); }
void Component::OnGUI() { Lifecycle::SetMissing(*this, StepGui); }

}  // namespace engine
