#include "engine/physics/detail/World.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace physics {

// Children of one compound, or a compound child and another shape: the layer matrix decides. A
// shape is shared only by colliders on one layer, so it tells the layer without naming a collider.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    const ColliderShape* x = ShapeOf(a);
    const ColliderShape* y = ShapeOf(b);
    if (!x || !y) return true;
    return x->layers->Collides(x->layer, y->layer);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // Each side's group must be in the other's mask; one refusal is enough to drop the pair.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    ObjectRecord* r0 = RecordOf(o0);
    ObjectRecord* r1 = RecordOf(o1);
    if (r0 && r1 && r0->body && r0->body == r1->body) return false;
    // Pairs with a trigger object need a body on at least one side, of whatever kind. This comes
    // before the test below, so a kinematic trigger still meets a static wall.
    if (!o0->hasContactResponse() || !o1->hasContactResponse()) return r0 && r1 && (r0->body || r1->body);
    // Between solid objects at least one must be dynamic, as the solver could move neither
    // otherwise.
    return !(o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject());
}

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) {
    // The broadphase offers pairs it already holds again: only a new one is linked.
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(p0, p1);
    // The base call returns the existing pair for a repeat and null for a refused one. Only a
    // grown count means a new pair, and linking on anything else would put duplicates in the
    // partner lists.
    if (pair && getNumOverlappingPairs() > before) {
        partners[p0].push_back(p1);
        partners[p1].push_back(p0);
    }
    return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1, btDispatcher* dispatcher) {
    const int before = getNumOverlappingPairs();
    void* data = btHashedOverlappingPairCache::removeOverlappingPair(p0, p1, dispatcher);
    // The lists are touched only if a pair really went, which keeps them equal to the table.
    if (getNumOverlappingPairs() < before) {
        Unlink(p0, p1);
        Unlink(p1, p0);
    }
    return data;
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // Called as the object leaves the broadphase: its list goes with it.
    auto it = partners.find(proxy);
    if (it == partners.end()) return;
    // Bullet's own version scans every pair in the world; this one visits just the proxy's
    // partners. The list is moved out and its map entry erased first, so the loop works on a copy
    // of its own.
    const std::vector<btBroadphaseProxy*> mine = std::move(it->second);
    partners.erase(it);
    for (btBroadphaseProxy* other : mine) {
        Unlink(other, proxy);
        // The base removal is called directly, since both partner lists have been dealt with
        // already.
        btHashedOverlappingPairCache::removeOverlappingPair(proxy, other, dispatcher);
    }
}

// Frees the narrowphase state of the proxy's pairs but keeps the pairs and the partner lists, so
// nothing is unlinked here.
void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto it = partners.find(proxy);
    if (it == partners.end()) return;
    for (btBroadphaseProxy* other : it->second)
        if (btBroadphasePair* pair = findPair(proxy, other)) cleanOverlappingPair(*pair, dispatcher);
}

// Order in a partner list has no meaning, so the last element fills the gap and the rest need not
// shift. A missing proxy or partner is quietly accepted.
void PairCache::Unlink(btBroadphaseProxy* from, const btBroadphaseProxy* partner) {
    auto it = partners.find(from);
    if (it == partners.end()) return;
    std::vector<btBroadphaseProxy*>& list = it->second;
    auto at = std::find(list.begin(), list.end(), partner);
    if (at == list.end()) return;
    *at = list.back();
    list.pop_back();
}

// Trigger pairs are tested after the step, at the poses it ended with; Bullet's own pass before
// the solver only needs the solid ones.
void SolidPairsOnly(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (o0->hasContactResponse() && o1->hasContactResponse()) btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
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

}  // namespace

void PhysicsWorld::Impl::FindTriggers() {
    // Bullet's broadphase keeps the pairs and their narrowphase state from step to step: only the
    // trigger pairs among them are brought up to date here, in place.
    triggersNow.clear();
    // The loop below walks the stored pairs, so overlaps that began or ended with the last
    // movement are taken in first.
    world.computeOverlappingPairs();
    btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (o0->hasContactResponse() && o1->hasContactResponse()) continue;
        // Called directly rather than through SolidPairsOnly, which would skip exactly these
        // pairs. It creates the pair's algorithm when first needed, and there may be none if the
        // pair is refused.
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, world.getDispatchInfo());
        if (!pair.m_algorithm) continue;
        // getAllContactManifolds appends, so the last pair's manifolds must be cleared out.
        manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int m = 0; m < manifolds.size(); ++m) {
            const btPersistentManifold& manifold = *manifolds[m];
            for (int k = 0; k < manifold.getNumContacts(); ++k) {
                const btManifoldPoint& pt = manifold.getContactPoint(k);
                // Bullet also keeps points that are near but still apart; a trigger needs real
                // touch or overlap.
                if (pt.getDistance() > 0) continue;
                ColliderEntry* e0 = EntryOf(manifold.getBody0(), pt.m_index0);
                ColliderEntry* e1 = EntryOf(manifold.getBody1(), pt.m_index1);
                if (!e0 || !e1 || e0 == e1 || !(e0->trigger || e1->trigger)) continue;
                if (e0->body == e1->body) continue;   // one body's own colliders, or two static ones
                // A compound has one proxy for all its children, so the layers are checked again
                // for the two colliders at hand.
                if (!layers.Collides(e0->layer, e1->layer)) continue;
                // The lower order always becomes a, so a pair looks the same whichever way round
                // Bullet reports it.
                ColliderEntry* a = e0->order < e1->order ? e0 : e1;
                ColliderEntry* b = a == e0 ? e1 : e0;
                triggersNow.push_back({KeyOf(*a, *b), a, b, Ref<Collider>(a->collider), Ref<Collider>(b->collider), nullptr});
            }
        }
    }
    // Several contact points can push the same pair. One of each is kept, in key order, which the
    // merge in Dispatch depends on.
    SortUnique(triggersNow);
}

// Velocity of the body's material at a world point: linear plus angular cross the arm from the
// centre of mass. At rest but spinning at (0, 2, 0), a point 3 along x moves at (0, 0, -6).
// Colliders without a body give zero.
Vector3 PhysicsWorld::Impl::VelocityAt(const ColliderEntry& e, const btVector3& point) const {
    if (!e.body) return Vec::Zero;
    const btRigidBody& body = *e.body->body;
    // A dynamic body's velocity as the step began (the solver has taken the impact out since).
    const btVector3 linear = e.body->kinematic ? body.getLinearVelocity() : ToBt(e.body->velocityBefore);
    const btVector3 angular = e.body->kinematic ? body.getAngularVelocity() : ToBt(e.body->angularBefore);
    return FromBt(linear + angular.cross(point - body.getCenterOfMassPosition()));
}

// Reports at most one point per manifold, its deepest. With distances 0.02, 0.004 and -0.003 the
// first is beyond the slop and the third wins; a manifold with no point inside the slop is passed
// over.
void PhysicsWorld::Impl::FindContacts() {
    std::vector<ContactPair>& found = contactsNow;
    found.clear();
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
        // The two surface points differ by the gap or the penetration, so the middle of them is
        // reported.
        const btVector3 point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
        ContactPair c;
        c.key = KeyOf(*e0, *e1);
        // As with triggers, a is the collider of lower order. When that is body 1 the normal is
        // negated below, so it points toward a in either case.
        const bool zeroFirst = e0->order < e1->order;
        ColliderEntry* a = zeroFirst ? e0 : e1;
        ColliderEntry* b = zeroFirst ? e1 : e0;
        c.ea = a;
        c.eb = b;
        c.a = a->collider;
        c.b = b->collider;
        c.point = FromBt(point);
        c.normalTowardA = FromBt(zeroFirst ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);   // B's normal faces body 0
        c.separation = pt.getDistance();
        c.velocityA = VelocityAt(*a, point);
        c.velocityB = VelocityAt(*b, point);
        found.push_back(std::move(c));
    }
    // Sorted by key with repeats removed, so a collider pair that has several manifolds begins
    // only once.
    SortUnique(found);
}

void PhysicsWorld::Impl::Dispatch() {
    // Enter, stay or exit per pair in key order, from the two sorted lists.
    events.clear();
    // A pair met for the first time marks its colliders: their removal then looks for their pairs.
    auto Paired = [](const auto& pair) { pair.ea->collider->paired = pair.eb->collider->paired = true; };
    const std::vector<TriggerPair>& before = triggers.items();
    size_t i = 0, k = 0;
    while (i < before.size() || k < triggersNow.size()) {
        if (i < before.size() && triggers.Gone(i)) {
            i++;   // its collider left the world and sent its exit then
        } else if (k == triggersNow.size() || (i < before.size() && before[i].key < triggersNow[k].key)) {
            events.push_back({TriggerCall::Exit, before[i++]});
        } else if (i == before.size() || triggersNow[k].key < before[i].key) {
            triggersNow[k].heard = std::make_shared<std::vector<ObjectId>>();
            Paired(triggersNow[k]);
            events.push_back({TriggerCall::Enter, triggersNow[k++]});
        } else {
            triggersNow[k].heard = before[i].heard;
            events.push_back({TriggerCall::Stay, triggersNow[k++]});
            i++;
        }
    }
    began.clear();
    for (auto& c : contactsNow)
        if (!contacts.Holds(c.key)) {
            Paired(c);
            began.push_back(c);
        }
    triggers.Count(-1);
    contacts.Count(-1);
    triggers.Replace(triggersNow);
    contacts.Replace(contactsNow);
    triggers.Count(1);
    contacts.Count(1);

    // Callbacks may end pairs and remove colliders: the events hold handles, not the entries.
    for (auto& ev : events) SendTrigger(ev.call, ev.pair);
    for (auto& c : began) SendContact(c);
    events.clear();
    began.clear();
}

// Collects the components of the collider's object and, if it is a different one, of its body's
// object. Returns where they begin; the caller must cut the list back to that index when done.
size_t PhysicsWorld::Impl::GatherReceivers(const Collider& c) {
    // Appended to one shared list, so a callback that sends exits of its own reuses it safely.
    const size_t start = receivers.size();
    const GameObject* objects[2] = {&c.gameObject(), nullptr};
    // The body in the entry is preferred; without one the collider is asked for its attached
    // Rigidbody.
    const Rigidbody* rb = c.entry && c.entry->body ? c.entry->body->rigidbody : c.attachedRigidbody();
    if (rb && &rb->gameObject() != objects[0]) objects[1] = &rb->gameObject();
    for (const GameObject* go : objects)
        if (go)
            for (auto& comp : go->components()) receivers.emplace_back(comp.get());
    return start;
}

void PhysicsWorld::Impl::SendTrigger(TriggerCall call, const TriggerPair& pair) {
    auto side = [&](const Ref<Collider>& self, const Ref<Collider>& other) {
        Collider* s = self.Get();
        if (!s) return;
        const size_t start = GatherReceivers(*s);
        // The end is fixed before any callback. A nested send adds beyond it and cuts back to it,
        // and indices stay good even if the list moves in memory.
        const size_t end = receivers.size();
        for (size_t r = start; r < end; ++r) {
            Component* c = receivers[r].Get();
            Collider* o = other.Get();
            // Tested for each receiver, since the callback just made may have destroyed either
            // collider.
            if (!self || !o) break;
            if (call != TriggerCall::Exit && !triggers.Holds(pair.key)) break;   // a callback ended the pair
            if (!c || !Receives(*c)) continue;
            auto& heard = pair.heard;
            if (call == TriggerCall::Exit &&
                (!heard || std::find(heard->begin(), heard->end(), c->Id()) == heard->end()))
                continue;   // never told of the enter: no exit either
            // Noted before the call, so an exit caused from inside the enter callback already
            // finds this component. One that was inactive now is not noted and will get no exit.
            if (call == TriggerCall::Enter && heard) heard->push_back(c->Id());
            switch (call) {
                case TriggerCall::Enter: ComponentEvents::TriggerEnter(*c, *o); break;
                case TriggerCall::Stay: ComponentEvents::TriggerStay(*c, *o); break;
                case TriggerCall::Exit: ComponentEvents::TriggerExit(*c, *o); break;
            }
        }
        receivers.resize(start);
    };
    side(pair.a, pair.b);
    side(pair.b, pair.a);
}

// Tells both colliders' receivers that a contact began, each with a Collision seen from its own
// side. Delivery stops once a callback ends the pair or destroys a collider.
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
        // If a moves at 3 along x and b at -1, a's side is told 4 and b's side -4.
        collision.relativeVelocity = selfVelocity - otherVelocity;
        collision.contacts.push_back({pair.point, normal, pair.separation});
        const size_t start = GatherReceivers(*s);
        const size_t end = receivers.size();
        for (size_t r = start; r < end; ++r) {
            Component* c = receivers[r].Get();
            if (!self || !other) break;
            if (!contacts.Holds(pair.key)) break;
            if (!c || !Receives(*c)) continue;
            ComponentEvents::CollisionEnter(*c, collision);
        }
        receivers.resize(start);
    };
    side(pair.a, pair.b, pair.normalTowardA, pair.velocityA, pair.velocityB);
    // Normal and velocities are mirrored, so for each side the normal faces itself.
    side(pair.b, pair.a, -pair.normalTowardA, pair.velocityB, pair.velocityA);
}

}  // namespace engine
