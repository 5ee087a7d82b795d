#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

Runtime* current = nullptr;

constexpr const char kSecondRuntime[] =
    "An engine runtime is already live; destroy it before making another";

// The roots as they are now: the steps run on them may add, move or free roots.
void RootRefs(const Scene& scene, std::vector<Ref<GameObject>>& out) {
    out.clear();
    out.reserve(scene.roots().size());
    for (auto& r : scene.roots()) out.emplace_back(r.get());
}

}  // namespace

Runtime::Runtime(const Clock* clockIn) : clock(clockIn) {
    // The clocks, the random source, the prefs, the resources and the screen are the engine's
    // single state: a second live runtime would share it, so it is refused before it touches any.
    if (current) throw std::logic_error(kSecondRuntime);
    in = std::make_unique<Internals>();
    if (!clock) {
        ownedClock = std::make_unique<SystemClock>();
        clock = ownedClock.get();
    }
    current = this;
    Time::state = Time::State{};
    Time::state.clock = clock;
    lastRealSeconds = clock->RealSeconds();
    active = std::make_unique<Scene>("Untitled", -1, true);
    survive = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
    templates = std::make_unique<Scene>("Templates", -1, false);
}

Runtime::~Runtime() {
    // Root by root in order; a destroy step may add more, which go in the next round.
    std::vector<Ref<GameObject>> roots;
    for (Scene* s : {active.get(), survive.get(), templates.get()}) {
        while (!s->rootList.empty()) {
            RootRefs(*s, roots);
            for (auto& r : roots)
                if (GameObject* root = r.Get(); root && root->scene() == s && !root->parent()) {
                    Lifecycle::DestroyObjectNow(*root);
                    if (r) s->rootList.Take(*root).reset();   // its steps kept it: freed all the same
                }
        }
    }
    for (auto& e : in->drivers) Lifecycle::CancelDriver(*in, *e.driver);   // held routines outlive us
    in->drivers.clear();
    while (!services.empty()) services.pop_back();
    current = nullptr;
    Time::state = Time::State{};
    Random::SetSource(nullptr);   // a source set for this run may go with it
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
    Lifecycle::RunDueDestroys(*in, Time::timeAsDouble());
    if (presentFrame) presentFrame();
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
    RootRefs(*old, roots);
    for (auto& r : roots)
        if (GameObject* go = r.Get()) {
            go->destroyRequested = true;
            go->dying = true;
        }
    const uint64_t arrivals = in->arrivals;
    for (auto& r : roots)
        if (GameObject* go = r.Get()) Lifecycle::DisableSubtree(*go);
    for (auto& r : roots)
        if (GameObject* go = r.Get()) Lifecycle::CallDestroyStep(*go);
    if (in->arrivals != arrivals)   // the steps added something that may still be on
        for (auto& r : roots)
            if (GameObject* go = r.Get()) Lifecycle::DisableSubtree(*go);
    old->rootList.clear();
    return *active;
}

void Runtime::GoLive(Scene& scene) {
    scene.live = true;
    if (&scene == active.get()) Time::state.levelLoadTime = Time::state.time;
    std::vector<Ref<GameObject>> roots;
    RootRefs(scene, roots);
    for (auto& r : roots)
        if (GameObject* go = r.Get(); go && go->scene() == &scene && go->activeSelf()) Lifecycle::Activate(*go);
}

void Runtime::MoveToScene(GameObject& root, Scene& scene) {
    if (root.parent() || root.scene() == &scene || !root.scene()) return;
    bool was = root.activeInHierarchy();
    auto owned = root.scene()->rootList.Take(root);
    if (!owned) return;
    in->arrivals++;
    scene.rootList.push_back(std::move(owned));
    root.SetSceneInSubtree(&scene);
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
