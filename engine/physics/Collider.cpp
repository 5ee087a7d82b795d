#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
uint64_t nextCreationOrder = 1;
}

Collider::Collider() : creationOrder(nextCreationOrder++) {}

Collider::~Collider() {
    // Normally removed by its disable step; never send callbacks from a half-destroyed collider.
    if (world && (entry || gone)) world->Remove(*this, false);
}

void Collider::isTrigger(bool value) {
    if (trigger == value) return;
    trigger = value;
    ShapeChanged();
}

// Walks from the own object up through its parents and skips inactive or disabled bodies, so the
// nearest active one wins.
Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        for (auto& c : g->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::OnEnable() {
    if (gone) world->Remove(*this);   // back before the flush: the entry it left goes now
    world = &PhysicsWorld::Get();
    world->Add(*this);
}

// Its world forgets it, unless it left alone (see `gone`) and the world still needs it.
void Collider::OnDisable() {
    if (world) world->Remove(*this);
}

void Collider::ShapeChanged() {
    // Without a world the collider is not enabled, and there is nothing to notify.
    if (world) world->Changed(*this);
}

}  // namespace engine
