// Routines: their drivers, when they are due and what stops them.
#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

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

}  // namespace

void Lifecycle::LinkDriver(Driver& d) {
    Link<&Driver::byHost>(d.host->hostedDrivers, d);
    if (d.owner) Link<&Driver::byOwner>(d.owner->ownedDrivers, d);
    Link<&Driver::byRoutine>(d.routine->drivers, d);
}

void Lifecycle::CancelDriver(Runtime::Internals& in, Driver& d) {
    if (d.cancelled) return;
    d.cancelled = true;
    in.cancelledDrivers++;
    Unlink<&Driver::byHost>(d.host->hostedDrivers, d);
    if (d.owner) Unlink<&Driver::byOwner>(d.owner->ownedDrivers, d);
    Unlink<&Driver::byRoutine>(d.routine->drivers, d);
}

void Lifecycle::StopRoutines(Runtime::Internals& in, Component* host, const Routine::State* only) {
    for (Driver* d = host->hostedDrivers; d;) {
        Driver* next = d->byHost.next;
        if (!only || d->routine.get() == only) CancelDriver(in, *d);
        d = next;
    }
    CompactDrivers(in);
}

void Lifecycle::StopOwnedRoutines(Runtime::Internals& in, Component& owner) {
    while (owner.ownedDrivers) CancelDriver(in, *owner.ownedDrivers);
    CompactDrivers(in);
}

void Lifecycle::CompactDrivers(Runtime::Internals& in, bool force) {
    if (in.iteratingDrivers || in.cancelledDrivers == 0) return;
    // Amortised: a stop only marks; the list is swept once the dead outnumber the living.
    if (!force && in.cancelledDrivers * 2 < in.drivers.size()) return;
    std::erase_if(in.drivers, [](const std::unique_ptr<Driver>& d) { return d->cancelled; });
    in.cancelledDrivers = 0;
}

void Lifecycle::Resume(Runtime::Internals& in, Driver& d) {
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
        while (s.drivers) CancelDriver(in, *s.drivers);
        CancelDriver(in, d);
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
            if (d->routine->finished) CancelDriver(in, *d);
            continue;
        }
        Resume(in, *d);
    }
    in.iteratingDrivers--;
    CompactDrivers(in, true);   // the pass walked them all already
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
    Component* owner = nullptr;
    if (s->owner.generation != 0) {
        owner = dynamic_cast<Component*>(Object::Find(s->owner));
        if (!owner || Lifecycle::IsGoing(*owner)) return routine;   // its object is gone: nothing to run on
    }
    auto& in = Runtime::Current().internals();
    auto d = std::make_unique<Driver>();
    d->routine = s;
    d->host = this;
    d->owner = owner;
    Driver* raw = d.get();
    in.drivers.push_back(std::move(d));
    Lifecycle::LinkDriver(*raw);
    in.iteratingDrivers++;   // keep `raw` in the list while its first step runs
    Lifecycle::Resume(in, *raw);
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
    for (const Driver* d = Lifecycle::HostedDrivers(*this); d; d = d->byHost.next) ++n;
    return n;
}

Routine Routine::promise_type::get_return_object() {
    Routine r;
    r.state = std::make_shared<State>();
    r.state->handle = Handle::from_promise(*this);
    r.state->owner = owner;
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

}  // namespace engine
