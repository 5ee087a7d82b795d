#pragma once
// Internal to the engine core: the runtime's bookkeeping of enabled components, pending starts,
// routine drivers and deferred destroys.
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

// Frame times add up in binary fractions; a wait of 0.1 s must end after five 0.02 s frames.
inline constexpr double TimeEpsilon = 1e-7;

enum Step : uint8_t { StepUpdate = 0, StepFixed = 1, StepLate = 2, StepGui = 3, StepCount = 4 };

// One resumption schedule of a routine. A pending driver is linked into three lists, so stopping
// what a component hosts or owns, or what a finished routine leaves, never searches every driver.
struct DriverLinks {
    Driver* prev = nullptr;
    Driver* next = nullptr;
};

struct Driver {
    std::shared_ptr<Routine::State> routine;
    Component* host = nullptr;    // a Behaviour; its base, so a dying one can still be unlinked
    Component* owner = nullptr;   // the component whose member made the routine, if any
    DriverLinks byHost, byOwner, byRoutine;
    bool cancelled = false;
    Wait wait;
    uint32_t entry = 0;   // its place in the runtime's list
};

// What the per-frame pass reads of a driver, side by side, so a pass over many waiting routines
// walks one array instead of visiting every driver.
struct DriverEntry {
    std::unique_ptr<Driver> driver;
    double resumeAt = 0;       // scaled or real seconds, by the kind of wait
    int earliestFrame = 0;     // never resumed before this frame
    Wait::Kind kind = Wait::Kind::Frames;
    bool armed = false;        // waiting and not cancelled; false while its step runs
    bool cancelled = false;    // its driver's, read here so a sweep reads only this list
};

struct PendingDestroy {
    Ref<Object> target;
    double dueTime = 0;
    uint64_t order = 0;   // requests due together run in the order they were made
};

struct Runtime::Internals {
    PassList<Component> lists[StepCount];   // components in enable order, one list per per-frame step
    std::vector<Ref<Component>> pendingStarts;
    std::vector<DriverEntry> drivers;   // in start order; cancelled ones until compacted
    size_t cancelledDrivers = 0;
    size_t endOfFrameWaits = 0;   // armed drivers waiting for the end of the frame
    int iteratingDrivers = 0;
    std::vector<PendingDestroy> destroys;     // a heap, soonest due first
    std::vector<PendingDestroy> dueDestroys;  // this frame's, kept to reuse its storage
    uint64_t destroyOrder = 0;
    // Counts what can put work into a subtree being torn down: objects made, moved or given
    // components, components enabled, routines started. A teardown whose steps changed none of
    // these has nothing left to disable after them, so it skips that second walk.
    uint64_t arrivals = 0;
};

class Lifecycle {
public:
    // A subtree became active in the hierarchy: awake and enable, object by object.
    static void Activate(GameObject& go);
    // A subtree stops being active in the hierarchy: disable, stop routines.
    static void Deactivate(GameObject& go);
    static void EnableComponent(Component& c);
    static void DisableComponent(Component& c);
    static void DestroyObjectNow(GameObject& go);
    static void DestroyComponentNow(Component& c);
    static void RunPendingStarts(Runtime::Internals& in);
    static void ScheduleDestroy(Runtime::Internals& in, Object& target, double dueTime);
    // Runs every destroy due by `now`, including those the destroy steps ask for.
    static void RunDueDestroys(Runtime::Internals& in, double now);
    static void Dispatch(Runtime::Internals& in, Step step);
    template <Step S>
    static void DispatchStep(Runtime::Internals& in);
    static void JoinDispatch(Runtime::Internals& in, Component& c);
    static void LeaveDispatch(Runtime::Internals& in, Component& c, Step step);
    static void ResumeRoutines(Runtime::Internals& in, bool endOfFrame);
    static void StopRoutines(Runtime::Internals& in, Component* host, const Routine::State* only);
    // Every driver of a routine made by this component's members, on whatever host.
    static void StopOwnedRoutines(Runtime::Internals& in, Component& owner);
    static void LinkDriver(Driver& d);
    static const Driver* HostedDrivers(const Component& c) { return c.hostedDrivers; }
    static void CancelDriver(Runtime::Internals& in, Driver& d);
    static void Disarm(Runtime::Internals& in, DriverEntry& e);
    static void Resume(Runtime::Internals& in, Driver& d);
    // Drops cancelled drivers once they are as many as the living.
    static void CompactDrivers(Runtime::Internals& in);
    static void CallDestroyStep(GameObject& go);
    // Disables every component of the subtree and stops the routines it hosts or owns.
    static void DisableSubtree(GameObject& go);
    static void Arrived() { Runtime::Current().internals().arrivals++; }
    static void SetMissing(Component& c, Step step);
    static void SetResting(Component& c, Step step, bool resting);
    static bool IsReady(const DriverEntry& e, int frame);
    static void MarkDestroyRequested(Component& c) { c.destroyRequested = true; }
    static void Forget(Runtime::Internals& in, Component& c);
    static bool IsGoing(const Component& c) { return c.dying || c.destroyed || c.owner->IsDying(); }
    static void MarkDestroyRequested(GameObject& go) { go.destroyRequested = true; }
};

}  // namespace engine
