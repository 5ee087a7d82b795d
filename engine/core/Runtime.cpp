#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

Runtime* current = nullptr;

// Frame times add up in binary fractions; a wait of 0.1 s must end after five 0.02 s frames.
constexpr double TimeEpsilon = 1e-7;

std::vector<Ref<GameObject>> ChildRefs(const GameObject& go) {
    std::vector<Ref<GameObject>> refs;
    refs.reserve(go.children().size());
    for (auto& c : go.children()) refs.emplace_back(c.get());
    return refs;
}

std::vector<Ref<Component>> ComponentRefs(const GameObject& go) {
    std::vector<Ref<Component>> refs;
    refs.reserve(go.components().size());
    for (auto& c : go.components()) refs.emplace_back(c.get());
    return refs;
}

bool IsChildOf(const GameObject& child, const GameObject& parent) {
    return child.parent() == &parent;
}

}  // namespace

// ---- lifecycle --------------------------------------------------------------------------------

void Lifecycle::SetMissing(Component& c, Step step) {
    c.missingSteps |= static_cast<uint8_t>(1u << step);
    LeaveDispatch(Runtime::Current().internals(), c, step);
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
    if (c.started)
        JoinDispatch(in, c);
    else
        in.pendingStarts.emplace_back(&c);   // joins the per-step lists once started
    c.OnEnable();
}

void Lifecycle::JoinDispatch(Runtime::Internals& in, Component& c) {
    for (int s = 0; s < StepCount; ++s) {
        if ((c.missingSteps & (1u << s)) || c.slots[s] >= 0) continue;
        auto& list = in.lists[s];
        c.slots[s] = static_cast<int32_t>(list.items.size() + list.joining.size());
        (list.iterating ? list.joining : list.items).push_back(&c);
    }
}

void Lifecycle::LeaveDispatch(Runtime::Internals& in, Component& c, Step step) {
    if (c.slots[step] < 0) return;
    auto& list = in.lists[step];
    list.At(c.slots[step]) = nullptr;   // a hole, filled when the list is compacted
    list.holes++;
    c.slots[step] = -1;
}

void Lifecycle::Forget(Runtime::Internals& in, Component& c) {
    for (int s = 0; s < StepCount; ++s) LeaveDispatch(in, c, static_cast<Step>(s));
    for (auto& d : in.drivers)
        if (d->host == &c) d->cancelled = true;
}

void Lifecycle::DisableComponent(Component& c) {
    if (!c.enabledState) return;
    c.enabledState = false;
    auto& in = Runtime::Current().internals();
    for (int s = 0; s < StepCount; ++s) LeaveDispatch(in, c, static_cast<Step>(s));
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
        if (auto* b = dynamic_cast<Behaviour*>(c)) StopRoutines(in, b, nullptr);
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
        c->destroyed = true;
        if (c->awoken) c->OnDestroy();
    }
    for (auto& ref : ChildRefs(go))
        if (GameObject* child = ref.Get()) CallDestroyStep(*child);
}

namespace {

void DisableSubtree(GameObject& go) {
    auto& in = Runtime::Current().internals();
    for (auto& ref : ComponentRefs(go)) {
        Component* c = ref.Get();
        if (!c) continue;
        Lifecycle::DisableComponent(*c);
        if (auto* b = dynamic_cast<Behaviour*>(c)) Lifecycle::StopRoutines(in, b, nullptr);
    }
    for (auto& ref : ChildRefs(go))
        if (GameObject* child = ref.Get()) DisableSubtree(*child);
}

}  // namespace

void Lifecycle::DestroyObjectNow(GameObject& go) {
    Ref<GameObject> self(&go);
    go.destroyRequested = true;
    go.dying = true;
    DisableSubtree(go);
    if (!self) return;
    CallDestroyStep(go);
    if (!self) return;
    DisableSubtree(go);   // anything its steps added stops too (it cannot have started)
    // A disable or destroy step may have moved it; find it where it is now.
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (go.parent())
        list = &go.parent()->childList;
    else if (go.scene())
        list = &go.scene()->rootList;
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == &go; });
    if (it == list->end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list->erase(it);
    owned.reset();
}

void Lifecycle::DestroyComponentNow(Component& c) {
    Ref<Component> self(&c);
    c.destroyRequested = true;
    c.dying = true;
    auto& in = Runtime::Current().internals();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) StopRoutines(in, b, nullptr);
    DisableComponent(c);
    if (!self) return;
    if (!c.destroyed) {
        c.destroyed = true;
        if (c.awoken) c.OnDestroy();
    }
    if (!self) return;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) StopRoutines(in, b, nullptr);
    auto& list = c.owner->componentList;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it == list.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    owned.reset();
}

void Lifecycle::RunPendingStarts(Runtime::Internals& in) {
    while (!in.pendingStarts.empty()) {
        auto batch = std::move(in.pendingStarts);
        in.pendingStarts.clear();
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c || c->started || !c->enabledState) continue;   // a disabled one starts when enabled
            if (c->destroyRequested || c->owner->IsBeingDestroyed()) continue;
            c->started = true;
            c->Start();
            if (ref && c->enabledState) JoinDispatch(in, *c);
        }
    }
}

void Lifecycle::Compact(DispatchList& list, Step step) {
    if (list.iterating) return;
    if (!list.joining.empty()) {
        list.items.insert(list.items.end(), list.joining.begin(), list.joining.end());
        list.joining.clear();
    }
    if (list.holes == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < list.items.size(); ++r) {
        Component* c = list.items[r];
        if (!c) continue;
        c->slots[step] = static_cast<int32_t>(w);
        list.items[w++] = c;
    }
    list.items.resize(w);
    list.holes = 0;
}

template <Step S>
void Lifecycle::DispatchStep(Runtime::Internals& in) {
    auto& list = in.lists[S];
    Component* const* items = list.items.data();   // does not move during the pass
    const size_t count = list.items.size();
    list.iterating++;
    for (size_t i = 0; i < count; ++i) {
        Component* c = items[i];
        if (!c) continue;
        if constexpr (S == StepUpdate) c->Update();
        if constexpr (S == StepFixed) c->FixedUpdate();
        if constexpr (S == StepLate) c->LateUpdate();
        if constexpr (S == StepGui) c->OnGUI();
    }
    list.iterating--;
    Compact(list, S);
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

// ---- routines ---------------------------------------------------------------------------------

void Lifecycle::StopRoutines(Runtime::Internals& in, const Behaviour* host, const Routine::State* only) {
    for (auto& d : in.drivers)
        if (d->host == host && (!only || d->routine.get() == only)) d->cancelled = true;
    CompactDrivers(in);
}

void Lifecycle::CompactDrivers(Runtime::Internals& in) {
    if (in.iteratingDrivers) return;
    std::erase_if(in.drivers, [](const std::unique_ptr<Driver>& d) { return d->cancelled; });
}

void Lifecycle::Resume(Driver& d) {
    auto keep = d.routine;   // the step may drop every other owner of the routine
    Routine::State& s = *keep;
    d.armed = false;
    s.begun = true;
    s.running = true;
    s.handle.resume();
    s.running = false;
    if (s.handle.done()) s.finished = true;
    if (s.finished) {
        // Every driver of a finished routine is done with it, not just the one that ran it.
        for (auto& other : Runtime::Current().internals().drivers)
            if (other->routine.get() == &s) other->cancelled = true;
        d.cancelled = true;
        return;
    }
    if (d.cancelled) return;   // stopped during its own step: never resumed
    d.wait = std::move(s.pending);
    s.pending = Wait{};
    d.suspendFrame = Time::frameCount();
    switch (d.wait.kind) {
        case Wait::Kind::ScaledSeconds: d.resumeAt = Time::timeAsDouble() + d.wait.amount; break;
        case Wait::Kind::RealSeconds: d.resumeAt = Time::unscaledTimeAsDouble() + d.wait.amount; break;
        default: d.resumeAt = 0; break;
    }
    d.armed = true;
}

bool Lifecycle::IsReady(const Driver& d) {
    const int frame = Time::frameCount();
    if (frame <= d.suspendFrame) return false;   // never in the pass it suspended in
    switch (d.wait.kind) {
        case Wait::Kind::Frames: return frame >= d.suspendFrame + std::max(1, static_cast<int>(d.wait.amount));
        case Wait::Kind::ScaledSeconds: return d.wait.amount <= 0 || Time::timeAsDouble() + TimeEpsilon >= d.resumeAt;
        case Wait::Kind::RealSeconds:
            return d.wait.amount <= 0 || Time::unscaledTimeAsDouble() + TimeEpsilon >= d.resumeAt;
        case Wait::Kind::Until: return !d.wait.condition || d.wait.condition();
        case Wait::Kind::EndOfFrame: return false;
    }
    return false;
}

void Lifecycle::ResumeRoutines(Runtime::Internals& in, bool endOfFrame) {
    const size_t count = in.drivers.size();
    in.iteratingDrivers++;
    for (size_t i = 0; i < count && i < in.drivers.size(); ++i) {
        Driver* d = in.drivers[i].get();
        if (d->cancelled || !d->armed) continue;
        bool ready = endOfFrame ? d->wait.kind == Wait::Kind::EndOfFrame : IsReady(*d);
        if (!ready) continue;
        if (d->routine->running || d->routine->finished) {
            if (d->routine->finished) d->cancelled = true;
            continue;
        }
        Resume(*d);
    }
    in.iteratingDrivers--;
    CompactDrivers(in);
}

Routine Behaviour::StartCoroutine(Routine routine) {
    auto s = routine.state;
    if (!s || s->running || s->finished) return routine;
    if (!gameObject().activeInHierarchy()) {
        Log::Warning(fmt::format("Coroutine couldn't be started because the game object '{}' is inactive!",
                                 gameObject().name));
        return routine;
    }
    if (Lifecycle::IsGoing(*this)) {
        Log::Warning(fmt::format("Coroutine couldn't be started because the game object '{}' is being destroyed",
                                 gameObject().name));
        return routine;
    }
    auto& in = Runtime::Current().internals();
    auto d = std::make_unique<Driver>();
    d->routine = s;
    d->host = this;
    Driver* raw = d.get();
    in.drivers.push_back(std::move(d));
    in.iteratingDrivers++;   // keep `raw` in the list while its first step runs
    Lifecycle::Resume(*raw);
    in.iteratingDrivers--;
    Lifecycle::CompactDrivers(in);
    return routine;
}

void Behaviour::StopCoroutine(const Routine& routine) {
    if (!routine.state) return;
    Lifecycle::StopRoutines(Runtime::Current().internals(), this, routine.state.get());
}

void Behaviour::StopAllCoroutines() {
    auto* rt = Runtime::TryCurrent();
    if (rt) Lifecycle::StopRoutines(rt->internals(), this, nullptr);
}

int Behaviour::RunningCoroutines() const {
    int n = 0;
    for (auto& d : Runtime::Current().internals().drivers) n += d->host == this && !d->cancelled;
    return n;
}

Routine Routine::promise_type::get_return_object() {
    Routine r;
    r.state = std::make_shared<State>();
    r.state->handle = Handle::from_promise(*this);
    state = r.state.get();
    return r;
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(fmt::format("A routine failed: {}", e.what()));
    } catch (...) {
        Log::Error("A routine failed");
    }
}

// ---- runtime ----------------------------------------------------------------------------------

Runtime::Runtime(const Clock* clockIn) : clock(clockIn), in(std::make_unique<Internals>()) {
    if (!clock) {
        ownedClock = std::make_unique<SystemClock>();
        clock = ownedClock.get();
    }
    previous = current;
    current = this;
    Time::state = Time::State{};
    Time::state.clock = clock;
    lastRealSeconds = clock->RealSeconds();
    active = std::make_unique<Scene>("Untitled", -1, true);
    survive = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
    templates = std::make_unique<Scene>("Templates", -1, false);
}

Runtime::~Runtime() {
    for (Scene* s : {active.get(), survive.get(), templates.get()}) {
        while (!s->rootList.empty()) {
            GameObject* root = s->rootList.front().get();
            Lifecycle::DestroyObjectNow(*root);
            if (!s->rootList.empty() && s->rootList.front().get() == root) s->rootList.erase(s->rootList.begin());
        }
    }
    in->drivers.clear();
    while (!services.empty()) services.pop_back();
    current = previous;
    if (current) {
        Time::state.clock = current->clock;
    } else {
        Time::state = Time::State{};
    }
}

Runtime& Runtime::Current() {
    if (!current) throw std::logic_error("no engine runtime");
    return *current;
}

Runtime* Runtime::TryCurrent() { return current; }

void Runtime::Step(double seconds) {
    auto* manual = dynamic_cast<const ManualClock*>(clock);
    if (!manual) throw std::logic_error("Runtime::Step needs a ManualClock");
    const_cast<ManualClock*>(manual)->Advance(seconds);
    Frame();
}

void Runtime::StepFrames(int frames, double secondsEach) {
    for (int i = 0; i < frames && !quitRequested; ++i) Step(secondsEach);
}

void Runtime::RunFor(double seconds, double frameSeconds) {
    double done = 0;
    while (done + 1e-9 < seconds && !quitRequested) {
        double dt = std::min(frameSeconds, seconds - done);
        Step(dt);
        done += dt;
    }
}

void Runtime::RunFixedSteps(double scaledDelta) {
    auto& t = Time::state;
    if (t.timeScale <= 0) return;
    fixedAccumulator += scaledDelta;
    const double step = t.fixedDeltaTime;
    while (fixedAccumulator + 1e-9 >= step) {
        fixedAccumulator -= step;
        t.inFixedStep = true;
        t.fixedTime += step;
        double frameTime = t.time;
        t.time = t.fixedTime;
        Lifecycle::RunPendingStarts(*in);
        Lifecycle::Dispatch(*in, StepFixed);
        if (physicsStep) physicsStep(t.fixedDeltaTime);
        t.time = frameTime;
        t.inFixedStep = false;
    }
}

void Runtime::Frame() {
    auto& t = Time::state;
    double now = clock->RealSeconds();
    double real = std::max(0.0, now - lastRealSeconds);
    lastRealSeconds = now;
    const double delta = std::min<double>(real, maximumDeltaTime) * t.timeScale;
    t.frameCount++;
    t.unscaledDeltaTime = static_cast<float>(real);
    t.realTime += real;
    t.deltaTime = static_cast<float>(delta);

    // 1. input and polled tasks
    if (sampleInput) sampleInput();
    if (!frameTasks.empty()) {
        // Swapped with a spare list that keeps its capacity, so polling allocates nothing.
        std::swap(frameTasks, polledTasks);
        for (auto& task : polledTasks)
            if (task()) frameTasks.push_back(std::move(task));
        polledTasks.clear();
    }
    // 2. fixed steps, in scaled time ahead of the frame's clock
    RunFixedSteps(delta);
    t.time += delta;
    // 3. starts and frame steps
    Lifecycle::RunPendingStarts(*in);
    Lifecycle::Dispatch(*in, StepUpdate);
    // 4. routines
    Lifecycle::ResumeRoutines(*in, false);
    // 5. after-frame steps
    Lifecycle::Dispatch(*in, StepLate);
    // 6. interface events
    for (int i = 0; i < interfaceEventsPerFrame; ++i) Lifecycle::Dispatch(*in, StepGui);
    // 7. end of frame
    RunEndOfFrame();
}

void Runtime::RunEndOfFrame() {
    Lifecycle::ResumeRoutines(*in, true);
    const double now = Time::timeAsDouble();
    for (int guard = 0; guard < 64 && !in->destroys.empty(); ++guard) {
        std::vector<PendingDestroy> due, later;
        for (auto& p : in->destroys) (p.dueTime <= now + TimeEpsilon ? due : later).push_back(p);
        in->destroys = std::move(later);
        if (due.empty()) break;
        for (auto& p : due) {
            Object* o = p.target.Get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                Lifecycle::DestroyObjectNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                Lifecycle::DestroyComponentNow(*c);
        }
    }
    if (!endOfFrame.empty()) {
        auto actions = std::move(endOfFrame);
        endOfFrame.clear();
        for (auto& a : actions) a();
    }
}

Scene& Runtime::ReplaceActiveScene(std::string name, int buildIndex) {
    // The new scene takes the old one's place first: objects made during the teardown land there
    // (not live yet), as on the platform, rather than in the scene being freed.
    std::unique_ptr<Scene> old = std::move(active);
    active = std::make_unique<Scene>(std::move(name), buildIndex, false);
    // Every object is marked first, so nothing the teardown touches comes back; then all are
    // disabled, then the destroy steps run, then the objects are freed.
    std::vector<Ref<GameObject>> roots;
    for (auto& r : old->rootList) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (GameObject* go = r.Get()) {
            go->destroyRequested = true;
            go->dying = true;
        }
    for (auto& r : roots)
        if (GameObject* go = r.Get()) DisableSubtree(*go);
    for (auto& r : roots)
        if (GameObject* go = r.Get()) Lifecycle::CallDestroyStep(*go);
    for (auto& r : roots)
        if (GameObject* go = r.Get()) DisableSubtree(*go);
    old->rootList.clear();
    return *active;
}

void Runtime::GoLive(Scene& scene) {
    scene.live = true;
    if (&scene == active.get()) Time::state.levelLoadTime = Time::state.time;
    std::vector<Ref<GameObject>> roots;
    for (auto& r : scene.rootList) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (GameObject* go = r.Get(); go && go->scene() == &scene && go->activeSelf()) Lifecycle::Activate(*go);
}

void Runtime::MoveToScene(GameObject& root, Scene& scene) {
    if (root.parent() || root.scene() == &scene || !root.scene()) return;
    bool was = root.activeInHierarchy();
    auto& from = root.scene()->rootList;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &root; });
    if (it == from.end()) return;
    auto owned = std::move(*it);
    from.erase(it);
    scene.rootList.push_back(std::move(owned));
    std::function<void(GameObject&)> set = [&](GameObject& g) {
        g.owningScene = &scene;
        for (auto& c : g.childList) set(*c);
    };
    set(root);
    bool now = root.activeInHierarchy();
    if (was != now) {
        if (now)
            Lifecycle::Activate(root);
        else
            Lifecycle::Deactivate(root);
    }
}

GameObject* Runtime::FindByName(std::string_view name) const {
    std::function<GameObject*(GameObject&)> walk = [&](GameObject& g) -> GameObject* {
        if (!g.activeInHierarchy()) return nullptr;
        if (g.name == name) return &g;
        for (auto& c : g.children())
            if (auto* f = walk(*c)) return f;
        return nullptr;
    };
    for (Scene* s : {active.get(), survive.get()})
        for (auto& r : s->rootList)
            if (auto* f = walk(*r)) return f;
    return nullptr;
}

void Runtime::SendApplicationPause(bool paused) {
    for (auto* c : FindObjectsOfType<Component>())
        if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

void Runtime::SendApplicationFocus(bool focused) {
    for (auto* c : FindObjectsOfType<Component>())
        if (c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
}

}  // namespace engine
