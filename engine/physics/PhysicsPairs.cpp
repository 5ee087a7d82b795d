#include "engine/physics/detail/World.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace physics {

// Children of one compound, or a compound child and another shape: the layer matrix decides, and
// the colliders of one body never meet.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    ColliderEntry* x = EntryOf(a);
    ColliderEntry* y = EntryOf(b);
    if (!x || !y) return true;
    if (x->body && x->body == y->body) return false;
    return x->layers->Collides(x->layer, y->layer);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    if (!o0->hasContactResponse() || !o1->hasContactResponse()) return false;
    if (o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject()) return false;
    ObjectRecord* r0 = RecordOf(o0);
    ObjectRecord* r1 = RecordOf(o1);
    return !(r0 && r1 && r0->body && r0->body == r1->body);
}

}  // namespace physics

namespace {

constexpr float kContactSlop = 0.01f;   // shapes this close count as touching in contact reports

// Physics callbacks reach every component of an active object, as on the platform: disabled ones
// too, so a component can switch itself on in response.
bool Receives(const Component& c) {
    const GameObject& go = c.gameObject();
    return go.activeInHierarchy() && !go.IsBeingDestroyed();
}

// The components that hear about a collider: its object's, then its body's object's.
std::vector<Ref<Component>> ReceiversOf(const Collider& c) {
    std::vector<Ref<Component>> out;
    const GameObject* objects[2] = {&c.gameObject(), nullptr};
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != objects[0]) objects[1] = &rb->gameObject();
    for (const GameObject* go : objects)
        if (go)
            for (auto& comp : go->components()) out.emplace_back(comp.get());
    return out;
}

}  // namespace

namespace {

// The other colliders touching one trigger, found through the broadphase and tested shape to shape.
struct TriggerQuery final : btCollisionWorld::ContactResultCallback {
    TriggerQuery(ColliderEntry& self, std::vector<TriggerPair>& out) : self(self), out(out) {
        m_collisionFilterGroup = Bits(~0u);
        m_collisionFilterMask = Bits(self.layers->CollisionMask(self.layer));
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & static_cast<uint32_t>(m_collisionFilterMask)) != 0;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == self.object.get() ? w1 : w0;
        ColliderEntry* e = EntryOf(other);
        if (!e || e == &self) return 0;
        if (self.body && self.body == e->body) return 0;   // one body's own colliders
        if (!self.body && !e->body) return 0;              // two static colliders never meet
        if (!self.layers->Collides(self.layer, e->layer)) return 0;
        const bool selfFirst = self.order < e->order;
        out.push_back({KeyOf(self, *e), selfFirst ? Ref<Collider>(self.collider) : Ref<Collider>(e->collider),
                       selfFirst ? Ref<Collider>(e->collider) : Ref<Collider>(self.collider), nullptr});
        return 0;
    }
    ColliderEntry& self;
    std::vector<TriggerPair>& out;
};

}  // namespace

std::vector<TriggerPair> PhysicsWorld::Impl::FindTriggers() {
    std::vector<TriggerPair> found;
    for (auto& e : colliders) {
        if (!e->trigger || !e->object) continue;
        TriggerQuery query(*e, found);
        world.contactTest(e->object.get(), query);
    }
    SortUnique(found);
    return found;
}

Vector3 PhysicsWorld::Impl::VelocityAt(const ColliderEntry& e, const btVector3& point) const {
    if (!e.body) return Vec::Zero;
    const btRigidBody& body = *e.body->body;
    // A dynamic body's velocity as the step began (the solver has taken the impact out since).
    const btVector3 linear = e.body->kinematic ? body.getLinearVelocity() : ToBt(e.body->velocityBefore);
    const btVector3 angular = e.body->kinematic ? body.getAngularVelocity() : ToBt(e.body->angularBefore);
    return FromBt(linear + angular.cross(point - body.getCenterOfMassPosition()));
}

std::vector<ContactPair> PhysicsWorld::Impl::FindContacts() {
    std::vector<ContactPair> found;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int best = -1;
        btScalar bestDistance = kContactSlop;
        for (int k = 0; k < m->getNumContacts(); ++k)
            if (m->getContactPoint(k).getDistance() <= bestDistance) {
                bestDistance = m->getContactPoint(k).getDistance();
                best = k;
            }
        if (best < 0) continue;
        const btManifoldPoint& pt = m->getContactPoint(best);
        ColliderEntry* e0 = EntryOf(m->getBody0(), pt.m_index0);
        ColliderEntry* e1 = EntryOf(m->getBody1(), pt.m_index1);
        if (!e0 || !e1 || e0 == e1 || e0->trigger || e1->trigger) continue;
        if (e0->body && e0->body == e1->body) continue;
        const btVector3 point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
        ContactPair c;
        c.key = KeyOf(*e0, *e1);
        const bool zeroFirst = e0->order < e1->order;
        ColliderEntry* a = zeroFirst ? e0 : e1;
        ColliderEntry* b = zeroFirst ? e1 : e0;
        c.a = a->collider;
        c.b = b->collider;
        c.point = FromBt(point);
        c.normalTowardA = FromBt(zeroFirst ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);   // B's normal faces body 0
        c.separation = pt.getDistance();
        c.velocityA = VelocityAt(*a, point);
        c.velocityB = VelocityAt(*b, point);
        found.push_back(std::move(c));
    }
    SortUnique(found);
    return found;
}

void PhysicsWorld::Impl::Dispatch(std::vector<TriggerPair> triggersNow, std::vector<ContactPair> contactsNow) {
    // Enter, stay or exit per pair in key order, from the two sorted lists.
    struct Event {
        TriggerCall call;
        TriggerPair pair;
    };
    std::vector<Event> events;
    size_t i = 0, k = 0;
    while (i < triggers.size() || k < triggersNow.size()) {
        if (k == triggersNow.size() || (i < triggers.size() && triggers[i].key < triggersNow[k].key)) {
            events.push_back({TriggerCall::Exit, triggers[i++]});
        } else if (i == triggers.size() || triggersNow[k].key < triggers[i].key) {
            triggersNow[k].heard = std::make_shared<std::vector<ObjectId>>();
            events.push_back({TriggerCall::Enter, triggersNow[k++]});
        } else {
            triggersNow[k].heard = triggers[i].heard;
            events.push_back({TriggerCall::Stay, triggersNow[k++]});
            i++;
        }
    }
    std::vector<ContactPair> began;
    for (auto& c : contactsNow)
        if (!Holds(contacts, c.key)) began.push_back(c);
    triggers = std::move(triggersNow);
    contacts = std::move(contactsNow);

    for (auto& ev : events) SendTrigger(ev.call, ev.pair);
    for (auto& c : began) SendContact(c);
}

void PhysicsWorld::Impl::SendTrigger(TriggerCall call, const TriggerPair& pair) {
    auto side = [&](const Ref<Collider>& self, const Ref<Collider>& other) {
        Collider* s = self.Get();
        if (!s) return;
        for (auto& r : ReceiversOf(*s)) {
            Component* c = r.Get();
            Collider* o = other.Get();
            if (!self || !o) return;
            if (call != TriggerCall::Exit && !Holds(triggers, pair.key)) return;   // a callback ended the pair
            if (!c || !Receives(*c)) continue;
            auto& heard = pair.heard;
            if (call == TriggerCall::Exit &&
                (!heard || std::find(heard->begin(), heard->end(), c->Id()) == heard->end()))
                continue;   // never told of the enter: no exit either
            if (call == TriggerCall::Enter && heard) heard->push_back(c->Id());
            switch (call) {
                case TriggerCall::Enter: ComponentEvents::TriggerEnter(*c, *o); break;
                case TriggerCall::Stay: ComponentEvents::TriggerStay(*c, *o); break;
                case TriggerCall::Exit: ComponentEvents::TriggerExit(*c, *o); break;
            }
        }
    };
    side(pair.a, pair.b);
    side(pair.b, pair.a);
}

void PhysicsWorld::Impl::SendContact(const ContactPair& pair) {
    auto side = [&](const Ref<Collider>& self, const Ref<Collider>& other, Vector3 normal, Vector3 selfVelocity,
                    Vector3 otherVelocity) {
        Collider* s = self.Get();
        Collider* o = other.Get();
        if (!s || !o) return;
        Collision collision;
        collision.collider = o;
        collision.rigidbody = o->attachedRigidbody();
        collision.thisCollider = s;
        collision.relativeVelocity = selfVelocity - otherVelocity;
        collision.contacts.push_back({pair.point, normal, pair.separation});
        for (auto& r : ReceiversOf(*s)) {
            Component* c = r.Get();
            if (!self || !other) return;
            if (!Holds(contacts, pair.key)) return;
            if (!c || !Receives(*c)) continue;
            ComponentEvents::CollisionEnter(*c, collision);
        }
    };
    side(pair.a, pair.b, pair.normalTowardA, pair.velocityA, pair.velocityB);
    side(pair.b, pair.a, -pair.normalTowardA, pair.velocityB, pair.velocityA);
}

}  // namespace engine
