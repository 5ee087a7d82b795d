// Routines: their drivers, when they are due and what stops them.
#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The member pointer chooses which of a driver's three link pairs is used. Insertion is at the
// head, so these lists run from newest to oldest.
template <DriverLinks Driver::*L>
void Link(Driver*& head, Driver& d) {
    (d.*L).prev = nullptr;
    (d.*L).next = head;
    if (head) (head->*L).prev = &d;
    head = &d;
}

template <DriverLinks Driver::*L>
void Unlink(Driver*& head, Driver& d) {
    auto& links = d.*L;
    if (links.prev)
        (links.prev->*L).next = links.next;
    else if (head == &d)
        head = links.next;
    if (links.next) (links.next->*L).prev = links.prev;
    links = {};
}

// A wait of zero or less is due on the next frame, even when asked in a physics step, whose
// clock runs ahead of the frame's.
double DueAt(double now, double seconds) { return seconds <= 0 ? -std::numeric_limits<double>::infinity() : now + seconds; }

}  // namespace

// Counting an arrival tells a teardown in progress that it has to walk its subtree again.
void Lifecycle::LinkDriver(Driver& d) {
    Arrived();
    Link<&Driver::byHost>(d.host->hostedDrivers, d);
    if (d.owner) Link<&Driver::byOwner>(d.owner->ownedDrivers, d);
    Link<&Driver::byRoutine>(d.routine->drivers, d);
}

void Lifecycle::CancelDriver(Runtime::Internals& in, Driver& d) {
    if (d.cancelled) return;
    d.cancelled = true;
    Disarm(in, in.drivers[d.entry]);
    in.drivers[d.entry].cancelled = true;
    in.cancelledDrivers++;
    Unlink<&Driver::byHost>(d.host->hostedDrivers, d);
    if (d.owner) Unlink<&Driver::byOwner>(d.owner->ownedDrivers, d);
    Unlink<&Driver::byRoutine>(d.routine->drivers, d);
}

void Lifecycle::Disarm(Runtime::Internals& in, DriverEntry& e) {
    if (e.armed && e.kind == Wait::Kind::EndOfFrame) in.endOfFrameWaits--;
    e.armed = false;
}

void Lifecycle::StopRoutines(Runtime::Internals& in, Component* host, const Routine::State* only) {
    for (Driver* d = host->hostedDrivers; d;) {
        // Read before cancelling, which clears the links.
        Driver* next = d->byHost.next;
        if (!only || d->routine.get() == only) CancelDriver(in, *d);
        d = next;
    }
    CompactDrivers(in);
}

// Each cancel unlinks the head of the list, which is what ends the loop.
void Lifecycle::StopOwnedRoutines(Runtime::Internals& in, Component& owner) {
    while (owner.ownedDrivers) CancelDriver(in, *owner.ownedDrivers);
    CompactDrivers(in);
}

void Lifecycle::CompactDrivers(Runtime::Internals& in) {
    if (in.iteratingDrivers || in.cancelledDrivers == 0) return;
    // Amortised: a stop only marks; the list is swept once the dead are as many as the living. A
    // sweep after every pass that stopped anything would read every driver again in each frame of
    // a large scene, where some routine ends in nearly every frame.
    if (in.cancelledDrivers * 2 < in.drivers.size()) return;
    size_t w = 0;
    for (size_t r = 0; r < in.drivers.size(); ++r) {
        if (in.drivers[r].cancelled) continue;
        if (w != r) {
            in.drivers[w] = std::move(in.drivers[r]);
            in.drivers[w].driver->entry = static_cast<uint32_t>(w);
        }
        ++w;
    }
    in.drivers.resize(w);
    in.cancelledDrivers = 0;
}

void Lifecycle::Resume(Runtime::Internals& in, Driver& d) {
    auto keep = d.routine;   // the step may drop every other owner of the routine
    Routine::State& s = *keep;
    Disarm(in, in.drivers[d.entry]);
    s.begun = true;
    s.running = true;
    s.handle.resume();
    s.running = false;
    if (s.handle.done()) s.finished = true;
    if (s.finished) {
        // Every driver of a finished routine is done with it, not just the one that ran it.
        while (s.drivers) CancelDriver(in, *s.drivers);
        CancelDriver(in, d);
        return;
    }
    if (d.cancelled) return;   // stopped during its own step: never resumed
    d.wait = std::move(s.pending);
    s.pending = Wait{};
    DriverEntry& e = in.drivers[d.entry];   // the step may have grown the list
    const int suspendFrame = Time::frameCount();
    e.kind = d.wait.kind;
    e.earliestFrame = suspendFrame + 1;   // never in the pass it suspended in
    switch (d.wait.kind) {
        case Wait::Kind::Frames:
            e.earliestFrame = suspendFrame + std::max(1, static_cast<int>(d.wait.amount));
            e.resumeAt = 0;
            break;
        case Wait::Kind::ScaledSeconds: e.resumeAt = DueAt(Time::timeAsDouble(), d.wait.amount); break;
        case Wait::Kind::RealSeconds: e.resumeAt = DueAt(Time::unscaledTimeAsDouble(), d.wait.amount); break;
        default: e.resumeAt = 0; break;
    }
    e.armed = true;
    if (e.kind == Wait::Kind::EndOfFrame) in.endOfFrameWaits++;
}

bool Lifecycle::IsReady(const DriverEntry& e, int frame) {
    if (frame < e.earliestFrame) return false;
    switch (e.kind) {
        case Wait::Kind::Frames: return true;
        case Wait::Kind::ScaledSeconds: return Time::timeAsDouble() + TimeEpsilon >= e.resumeAt;
        case Wait::Kind::RealSeconds: return Time::unscaledTimeAsDouble() + TimeEpsilon >= e.resumeAt;
        // A missing condition counts as met. The condition is caller code and may start or stop
        // routines, so `e` must not be used after it returns.
        case Wait::Kind::Until: return !e.driver->wait.condition || e.driver->wait.condition();
        case Wait::Kind::EndOfFrame: return false;
    }
    return false;
}

void Lifecycle::ResumeRoutines(Runtime::Internals& in, bool endOfFrame) {
    // The end of the frame's pass looks only for its own waits: most frames have none, and the
    // list of every waiting routine in a large scene is not read a second time for nothing.
    if (endOfFrame && in.endOfFrameWaits == 0) return;
    const size_t count = in.drivers.size();
    const int frame = Time::frameCount();
    in.iteratingDrivers++;
    for (size_t i = 0; i < count && i < in.drivers.size(); ++i) {
        const DriverEntry& e = in.drivers[i];
        if (!e.armed) continue;
        bool ready = endOfFrame ? e.kind == Wait::Kind::EndOfFrame : IsReady(e, frame);
        if (!ready) continue;
        Driver* d = in.drivers[i].driver.get();   // a condition may have grown the list
        if (d->cancelled) continue;               // or stopped it
        if (d->routine->running || d->routine->finished) {
            if (d->routine->finished) CancelDriver(in, *d);
            continue;
        }
        Resume(in, *d);
    }
    in.iteratingDrivers--;
    CompactDrivers(in);
}

// Runs the first step before returning. A refused start returns the routine unchanged, so it can
// be tried again later. Starting a suspended routine again adds a second driver: both advance the
// same coroutine, each on its own schedule.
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
    Component* owner = nullptr;
    if (s->owner.generation != 0) {
        // The id is looked up afresh because the component may have been destroyed since the
        // routine was made.
        owner = dynamic_cast<Component*>(Object::Find(s->owner));
        if (!owner || Lifecycle::IsGoing(*owner)) return routine;   // its object is gone: nothing to run on
    }
    auto& in = Runtime::Current().internals();
    auto d = std::make_unique<Driver>();
    d->routine = s;
    d->host = this;
    d->owner = owner;
    d->entry = static_cast<uint32_t>(in.drivers.size());
    Driver* raw = d.get();
    // The list may reallocate, but the Driver is a separate heap block, so `raw` stays valid.
    in.drivers.push_back({std::move(d)});
    Lifecycle::LinkDriver(*raw);
    in.iteratingDrivers++;   // keep `raw` in the list while its first step runs
    Lifecycle::Resume(in, *raw);
    in.iteratingDrivers--;
    Lifecycle::CompactDrivers(in);
    return routine;
}

// Cancels only the drivers hosted here; the same routine started on another component keeps
// running there.
void Behaviour::StopCoroutine(const Routine& routine) {
    if (!routine.state) return;
    Lifecycle::StopRoutines(Runtime::Current().internals(), this, routine.state.get());
}

void Behaviour::StopAllCoroutines() {
    auto* rt = Runtime::TryCurrent();
    if (rt) Lifecycle::StopRoutines(rt->internals(), this, nullptr);
}

// Counts drivers, so a routine started twice on this component counts as two.
int Behaviour::RunningCoroutines() const {
    int n = 0;
    for (const Driver* d = Lifecycle::HostedDrivers(*this); d; d = d->byHost.next) ++n;
    return n;
}

Routine Routine::promise_type::get_return_object() {
    Routine r;
    r.state = std::make_shared<State>();
    r.state->handle = Handle::from_promise(*this);
    r.state->owner = owner;
    // A plain pointer is enough: the state's destructor destroys the coroutine frame, so the
    // promise never outlives its state.
    state = r.state.get();
    return r;
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrown only to learn its type; the handlers below keep it from reaching the frame
        // loop.
        throw;
    } catch (const std::exception& e) {
        Log::Error(fmt::format("A routine failed: {}", e.what()));
    } catch (...) {
        Log::Error("A routine failed");
    }
}

}  // namespace engine
