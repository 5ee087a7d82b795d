// The lifecycle passes: enable and disable, activation of subtrees, destroys, starts and the
// per-step dispatch lists.
#include <algorithm>

#include "engine/core/Lifecycle.h"

namespace engine {
namespace {

// Handles to a list as it is now, for a walk whose steps may change the list. On the stack for the
// usual few, so a walk over a large scene does not allocate per object.
template <class T>
class Snapshot {
public:
    template <class List>
    explicit Snapshot(const List& list) : count(list.size()) {
        // Must come before data(), which picks the array by whether heap is set. Eight entries fit
        // in local; a list of nine goes wholly to the heap.
        if (count > kInline) heap = std::make_unique<Ref<T>[]>(count);
        Ref<T>* out = data();
        size_t i = 0;
        for (auto& p : list) out[i++] = Ref<T>(p.get());
    }
    const Ref<T>* begin() const { return const_cast<Snapshot*>(this)->data(); }
    const Ref<T>* end() const { return begin() + count; }

private:
    static constexpr size_t kInline = 8;
    Ref<T>* data() { return heap ? heap.get() : local; }
    size_t count;
    Ref<T> local[kInline];
    std::unique_ptr<Ref<T>[]> heap;
};

Snapshot<GameObject> ChildRefs(const GameObject& go) { return Snapshot<GameObject>(go.children()); }
Snapshot<Component> ComponentRefs(const GameObject& go) { return Snapshot<Component>(go.components()); }

bool IsChildOf(const GameObject& child, const GameObject& parent) {
    return child.parent() == &parent;
}

}  // namespace

// Bars the component from this step's list: the bit makes JoinDispatch skip it on later enables,
// and the call below takes it out now. The mask keeps eight bits, so step values must stay below
// 8.
void Lifecycle::SetMissing(Component& c, Step step) {
    c.missingSteps |= static_cast<uint8_t>(1u << step);
    LeaveDispatch(Runtime::Current().internals(), c, step);
}

void Lifecycle::SetResting(Component& c, Step step, bool resting) {
    const auto bit = static_cast<uint8_t>(1u << step);
    if (((c.restingSteps & bit) != 0) == resting) return;
    c.restingSteps = static_cast<uint8_t>(resting ? c.restingSteps | bit : c.restingSteps & ~bit);
    if (auto* rt = Runtime::TryCurrent()) rt->internals().lists[step].Rest(c.slots[step], resting);
}

void Lifecycle::EnableComponent(Component& c) {
    if (c.destroyed || c.dying || c.owner->IsDying()) return;   // nothing comes back while it goes
    if (!c.awoken) {
        c.awoken = true;
        c.Awake();
        if (!c.owner->activeInHierarchy()) return;   // its awake switched the object off
    }
    if (!c.enabledFlag || c.enabledState || !c.owner->activeInHierarchy()) return;
    auto& in = Runtime::Current().internals();
    c.enabledState = true;
    in.arrivals++;
    if (c.started) {
        JoinDispatch(in, c);
    } else if (!c.startQueued) {
        // Enabled again before its start ran, it keeps the place it first took.
        c.startQueued = true;
        in.pendingStarts.emplace_back(&c);   // joins the per-step lists once started
    }
    c.OnEnable();
}

void Lifecycle::JoinDispatch(Runtime::Internals& in, Component& c) {
    for (int s = 0; s < StepCount; ++s)
        if (!(c.missingSteps & (1u << s))) in.lists[s].Add(c, c.slots[s], (c.restingSteps & (1u << s)) != 0);
}

void Lifecycle::LeaveDispatch(Runtime::Internals& in, Component& c, Step step) {
    in.lists[step].Remove(c.slots[step]);
}

void Lifecycle::Forget(Runtime::Internals& in, Component& c) {
    for (int s = 0; s < StepCount; ++s) LeaveDispatch(in, c, static_cast<Step>(s));
    while (c.hostedDrivers) CancelDriver(in, *c.hostedDrivers);
    while (c.ownedDrivers) CancelDriver(in, *c.ownedDrivers);
}

// Out of line, so that disabling a component that is in no list saves and restores nothing: a
// scene's components are disabled one after another in any order, and a short path lets the
// processor reach the next one's memory while it still waits for this one's.
[[gnu::noinline]] static void LeaveEveryDispatch(Component& c) {
    auto& in = Runtime::Current().internals();
    for (int s = 0; s < StepCount; ++s) Lifecycle::LeaveDispatch(in, c, static_cast<Step>(s));
}

void Lifecycle::DisableComponent(Component& c) {
    if (!c.enabledState) return;
    c.enabledState = false;
    // Only a started component with a per-frame step of its own is in a per-step list.
    if (c.started && c.missingSteps != (1u << StepCount) - 1) LeaveEveryDispatch(c);
    c.OnDisable();
}

void Lifecycle::Activate(GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (auto& ref : ComponentRefs(go)) {
        Component* c = ref.Get();
        if (!c || c->owner != &go) continue;
        if (!go.activeInHierarchy()) return;   // a component switched its object off
        EnableComponent(*c);
    }
    // The child list may change while we walk it: walk a snapshot, re-checking each child.
    for (auto& ref : ChildRefs(go)) {
        GameObject* child = ref.Get();
        if (!child || !IsChildOf(*child, go) || !go.activeInHierarchy()) continue;
        if (child->activeSelf()) Activate(*child);
    }
}

void Lifecycle::Deactivate(GameObject& go) {
    if (go.activeInHierarchy()) return;
    auto& in = Runtime::Current().internals();
    for (auto& ref : ComponentRefs(go)) {
        Component* c = ref.Get();
        if (!c || c->owner != &go) continue;
        if (go.activeInHierarchy()) return;   // a disable step switched its object back on
        DisableComponent(*c);
        // Routines go with the object, unless the disable step brought the object back.
        if (go.activeInHierarchy()) return;
        StopRoutines(in, c, nullptr);
    }
    for (auto& ref : ChildRefs(go)) {
        GameObject* child = ref.Get();
        if (!child || !IsChildOf(*child, go) || go.activeInHierarchy()) continue;
        if (child->activeSelf()) Deactivate(*child);
    }
}

void Lifecycle::CallDestroyStep(GameObject& go) {
    for (auto& ref : ComponentRefs(go)) {
        Component* c = ref.Get();
        if (!c || c->destroyed) continue;
        // Marked first so that OnDestroy runs at most once. A component that was never awake gets
        // the mark but no call.
        c->destroyed = true;
        if (c->awoken) c->OnDestroy();
    }
    for (auto& ref : ChildRefs(go))
        if (GameObject* child = ref.Get()) CallDestroyStep(*child);
}

// Unlike Deactivate, this tests no active state and enters switched-off children too, since the
// whole subtree is going.
void Lifecycle::DisableSubtree(GameObject& go) {
    auto& in = Runtime::Current().internals();
    for (auto& ref : ComponentRefs(go)) {
        Component* c = ref.Get();
        if (!c) continue;
        DisableComponent(*c);
        StopRoutines(in, c, nullptr);
        StopOwnedRoutines(in, *c);
    }
    for (auto& ref : ChildRefs(go))
        if (GameObject* child = ref.Get()) DisableSubtree(*child);
}

void Lifecycle::DestroyObjectNow(GameObject& go) {
    // The steps below run component code that may destroy this object, so the handle is tested
    // before go is touched again.
    Ref<GameObject> self(&go);
    go.destroyRequested = true;
    go.dying = true;
    // EnableComponent raises this counter, so an unchanged value after the destroy steps spares
    // the second walk. If it went from 40 to 41, the subtree is disabled once more, even when the
    // arrival was elsewhere.
    const uint64_t arrivals = Runtime::Current().internals().arrivals;
    DisableSubtree(go);
    if (!self) return;
    CallDestroyStep(go);
    if (!self) return;
    // Anything its steps added stops too (it cannot have started).
    if (Runtime::Current().internals().arrivals != arrivals) DisableSubtree(go);
    // A disable or destroy step may have moved it: it is taken from where it is now.
    go.TakeFromSiblings().reset();
}

void Lifecycle::DestroyComponentNow(Component& c) {
    Ref<Component> self(&c);
    c.destroyRequested = true;
    c.dying = true;
    auto& in = Runtime::Current().internals();
    StopRoutines(in, &c, nullptr);
    StopOwnedRoutines(in, c);
    DisableComponent(c);
    if (!self) return;
    if (!c.destroyed) {
        c.destroyed = true;
        if (c.awoken) c.OnDestroy();
    }
    if (!self) return;
    // OnDisable or OnDestroy may have begun new routines since the first stop.
    StopRoutines(in, &c, nullptr);
    StopOwnedRoutines(in, c);
    auto& list = c.owner->componentList;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it == list.end()) return;
    // Moved out before the erase, so the destructor runs when the list no longer holds the
    // component.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    owned.reset();
}

namespace {

// The heap's order: the later due (then the later asked) sinks.
bool DueLater(const PendingDestroy& a, const PendingDestroy& b) {
    // The standard heap functions keep the greatest element in front, so ordering by "later" puts
    // the earliest there. Of (due 5.0, order 1), (3.0, order 2) and (3.0, order 4), the front is
    // order 2.
    return a.dueTime != b.dueTime ? a.dueTime > b.dueTime : a.order > b.order;
}

}  // namespace

void Lifecycle::ScheduleDestroy(Runtime::Internals& in, Object& target, double dueTime) {
    in.destroys.push_back({Ref<Object>(&target), dueTime, in.destroyOrder++});
    std::push_heap(in.destroys.begin(), in.destroys.end(), DueLater);
}

void Lifecycle::RunDueDestroys(Runtime::Internals& in, double now) {
    auto& due = in.dueDestroys;
    // Destroy steps may ask for more destroys that are already due; each pass picks those up. A
    // chain longer than 64 passes is left in the heap for the next call.
    for (int guard = 0; guard < 64 && !in.destroys.empty(); ++guard) {
        due.clear();
        while (!in.destroys.empty() && in.destroys.front().dueTime <= now + TimeEpsilon) {
            std::pop_heap(in.destroys.begin(), in.destroys.end(), DueLater);
            due.push_back(std::move(in.destroys.back()));
            in.destroys.pop_back();
        }
        if (due.empty()) break;
        // The heap yields entries by due time, but a batch runs in the order asked. With now at
        // 5.0, order 0 due at 5.0 and order 1 due at 4.9 pop as 1, 0 and run as 0, 1.
        std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.order < b.order; });
        for (size_t i = 0; i < due.size(); ++i) {
            Object* o = due[i].target.Get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyObjectNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
    }
    due.clear();
}

void Lifecycle::RunPendingStarts(Runtime::Internals& in) {
    while (!in.pendingStarts.empty()) {
        auto batch = std::move(in.pendingStarts);
        in.pendingStarts.clear();
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            c->startQueued = false;
            if (c->started || !c->enabledState) continue;   // a disabled one starts when enabled
            if (c->destroyRequested || c->owner->IsBeingDestroyed()) continue;
            c->started = true;
            c->Start();
            if (ref && c->enabledState) JoinDispatch(in, *c);
        }
    }
}

// S is fixed at compile time, so each instantiation holds a single call and no test per component.
template <Step S>
void Lifecycle::DispatchStep(Runtime::Internals& in) {
    in.lists[S].Each([](Component& c) {
        if constexpr (S == StepUpdate) c.Update();
        if constexpr (S == StepFixed) c.FixedUpdate();
        if constexpr (S == StepLate) c.LateUpdate();
        if constexpr (S == StepGui) c.OnGUI();
    });
}

void Lifecycle::Dispatch(Runtime::Internals& in, Step step) {
    switch (step) {
        case StepUpdate: DispatchStep<StepUpdate>(in); break;
        case StepFixed: DispatchStep<StepFixed>(in); break;
        case StepLate: DispatchStep<StepLate>(in); break;
        case StepGui: DispatchStep<StepGui>(in); break;
        default: break;
    }
}

}  // namespace engine
