#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// A per-runtime service (physics world, resource cache, scene manager, input): made on first use,
// destroyed with the runtime after its scenes, in reverse order of creation.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
};

// Owns the scenes and runs frames:
//  1. input is sampled (and per-frame tasks are polled);
//  2. fixed steps of 0.02 s scaled time (none while the time scale is 0): physics steps of
//     components, the physics world step and its callbacks;
//  3. pending starts, frame steps; 4. routine resumptions; 5. after-frame steps;
//  6. interface events, `interfaceEventsPerFrame` times; 7. end of frame: end-of-frame routines,
//     deferred destroys, the frame's presentation (screen captures), then end-of-frame requests
//     such as a pending scene load.
class Runtime {
public:
    // With no clock the system clock is used; a ManualClock makes Step() available. Only one runtime
    // lives at a time: making a second while one is live throws std::logic_error.
    explicit Runtime(const Clock* clock = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();   // the live runtime
    static Runtime* TryCurrent();

    void Frame();                  // one frame, real delta read from the clock
    void Step(double seconds);     // advances the ManualClock by `seconds`, then one frame
    void StepFrames(int frames, double secondsEach = 0.02);
    void RunFor(double seconds, double frameSeconds = 1.0 / 60.0);   // manual clock: frames until then

    int interfaceEventsPerFrame = 2;
    float maximumDeltaTime = 1.f / 3.f;

    // Scenes.
    Scene& ActiveScene() { return *active; }
    Scene& SurviveScene() { return *survive; }
    Scene& TemplateScene() { return *templates; }   // never live: templates and objects being built
    // Disables, then destroys, every object of the active scene that is not marked to survive,
    // and puts an empty scene in its place that is not live yet.
    Scene& ReplaceActiveScene(std::string name, int buildIndex);
    // Makes the scene live and runs awake and enable object by object in file order.
    void GoLive(Scene& scene);
    void MoveToScene(GameObject& root, Scene& scene);

    // Runs at step 7, after the deferred destroys (a scene load requested this frame).
    void AtEndOfFrame(std::function<void()> action) { endOfFrame.push_back(std::move(action)); }
    // Polled at step 1 every frame until it returns false (asynchronous loads, web requests).
    void AddFrameTask(std::function<bool()> task) { frameTasks.push_back(std::move(task)); }

    template <class T>
    T& Service() {
        for (auto& [type, svc] : services)
            if (type == std::type_index(typeid(T))) return static_cast<T&>(*svc);
        auto svc = std::make_unique<T>();
        T& ref = *svc;
        services.emplace_back(std::type_index(typeid(T)), std::move(svc));
        return ref;
    }
    template <class T>
    T* FindService() const {
        for (auto& [type, svc] : services)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(svc.get());
        return nullptr;
    }

    // Engine services plug in here.
    std::function<void()> sampleInput;
    std::function<void(float)> physicsStep;
    std::function<void()> presentFrame;   // step 7, once the frame's objects are final

    // Lookups over the loaded scenes (active objects only).
    template <class T>
    T* FindObjectOfType() const {
        for (Scene* s : {active.get(), survive.get()})
            for (auto& root : s->roots()) {
                if (!root->activeInHierarchy()) continue;
                if (auto* t = root->GetComponentInChildren<T>(false)) return t;
            }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Scene* s : {active.get(), survive.get()})
            for (auto& root : s->roots()) {
                if (!root->activeInHierarchy()) continue;
                auto found = root->GetComponentsInChildren<T>(false);
                out.insert(out.end(), found.begin(), found.end());
            }
        return out;
    }
    GameObject* FindByName(std::string_view name) const;   // an active object

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    // Internal services of the lifecycle (used by GameObject, Component, Behaviour).
    struct Internals;
    Internals& internals() { return *in; }

private:
    void RunFixedSteps(double scaledDelta);
    void RunEndOfFrame();

    const Clock* clock;
    std::unique_ptr<Clock> ownedClock;
    double lastRealSeconds = 0;
    double fixedAccumulator = 0;
    bool quitRequested = false;
    std::unique_ptr<Scene> active, survive, templates;
    std::vector<std::function<void()>> endOfFrame;
    std::vector<std::function<bool()>> frameTasks;
    std::vector<std::function<bool()>> polledTasks;   // this frame's, while they run
    std::unique_ptr<Internals> in;
    std::vector<std::pair<std::type_index, std::unique_ptr<RuntimeService>>> services;
};

// The scene-object helpers game code calls without a runtime at hand.
template <class T>
T* FindObjectOfType() { return Runtime::Current().FindObjectOfType<T>(); }
template <class T>
std::vector<T*> FindObjectsOfType() { return Runtime::Current().FindObjectsOfType<T>(); }

}  // namespace engine
