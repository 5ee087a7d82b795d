#pragma once
// Internal to the engine core: the runtime's bookkeeping of enabled components, pending starts,
// routine drivers and deferred destroys.
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

enum Step : uint8_t { StepUpdate = 0, StepFixed = 1, StepLate = 2, StepGui = 3, StepCount = 4 };

// Components in enable order, one list per per-frame step; removal leaves a hole, filled later.
// Components joining while a pass runs wait in `joining` (their slots count on past `items`), so a
// pass never sees its vector move.
struct DispatchList {
    std::vector<Component*> items;
    std::vector<Component*> joining;
    size_t holes = 0;
    int iterating = 0;

    Component*& At(int32_t slot) {
        auto i = static_cast<size_t>(slot);
        return i < items.size() ? items[i] : joining[i - items.size()];
    }
};

struct Driver {
    std::shared_ptr<Routine::State> routine;
    Behaviour* host = nullptr;
    bool cancelled = false;
    bool armed = false;     // waiting; false while its step runs
    Wait wait;
    double resumeAt = 0;
    int suspendFrame = 0;
};

struct PendingDestroy {
    Ref<Object> target;
    double dueTime = 0;
};

struct Runtime::Internals {
    DispatchList lists[StepCount];
    std::vector<Ref<Component>> pendingStarts;
    std::vector<std::unique_ptr<Driver>> drivers;
    int iteratingDrivers = 0;
    std::vector<PendingDestroy> destroys;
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
    static void Dispatch(Runtime::Internals& in, Step step);
    template <Step S>
    static void DispatchStep(Runtime::Internals& in);
    static void JoinDispatch(Runtime::Internals& in, Component& c);
    static void LeaveDispatch(Runtime::Internals& in, Component& c, Step step);
    static void ResumeRoutines(Runtime::Internals& in, bool endOfFrame);
    static void StopRoutines(Runtime::Internals& in, const Behaviour* host, const Routine::State* only);
    static void Resume(Driver& d);
    static void Compact(DispatchList& list, Step step);
    static void CompactDrivers(Runtime::Internals& in);
    static void CallDestroyStep(GameObject& go);
    static void SetMissing(Component& c, Step step);
    static bool IsReady(const Driver& d);
    static void MarkDestroyRequested(Component& c) { c.destroyRequested = true; }
    static void Forget(Runtime::Internals& in, Component& c);
    static bool IsGoing(const Component& c) { return c.dying || c.destroyed || c.owner->IsDying(); }
    static void MarkDestroyRequested(GameObject& go) { go.destroyRequested = true; }
};

}  // namespace engine
