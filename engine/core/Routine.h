#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Component.h"

namespace engine {

struct Driver;

// What a routine waits for before its next step.
struct Wait {
    enum class Kind { Frames, ScaledSeconds, RealSeconds, Until, EndOfFrame };
    Kind kind = Kind::Frames;
    double amount = 1;               // frames or seconds as asked
    std::function<bool()> condition;   // Until
};

// A timed routine: a coroutine started on a component (its host). The object can be held and
// started again (see Behaviour::StartCoroutine for the rules). A routine made by a component's
// member belongs to that component too: it stops, on every host, when that component goes.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct State {
        Handle handle;
        bool begun = false;
        bool running = false;
        bool finished = false;
        Wait pending;   // what the step that just ended waits for
        ObjectId owner;   // the component whose member made it; none for a free function
        Driver* drivers = nullptr;   // the pending drivers advancing it
        ~State() {
            if (handle) handle.destroy();
        }
    };

    struct promise_type {
        promise_type() = default;
        // A member coroutine is handed its object first.
        template <class Self, class... Args>
            requires std::is_base_of_v<Component, std::remove_cvref_t<Self>>
        explicit promise_type(Self& self, Args&...) : owner(static_cast<const Component&>(self).Id()) {}

        State* state = nullptr;
        ObjectId owner;
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    bool Valid() const { return static_cast<bool>(state); }
    bool Running() const { return state && state->running; }
    bool Finished() const { return state && state->finished; }
    bool operator==(const Routine& other) const { return state == other.state; }

    std::shared_ptr<State> state;
};

namespace detail {
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().state->pending = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// co_await one of these, one per statement.
inline detail::WaitAwaiter NextFrame() { return {Wait{Wait::Kind::Frames, 1, {}}}; }
inline detail::WaitAwaiter WaitFrames(int frames) { return {Wait{Wait::Kind::Frames, double(frames), {}}}; }
inline detail::WaitAwaiter WaitSeconds(float seconds) { return {Wait{Wait::Kind::ScaledSeconds, seconds, {}}}; }
inline detail::WaitAwaiter WaitRealSeconds(float seconds) { return {Wait{Wait::Kind::RealSeconds, seconds, {}}}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {Wait{Wait::Kind::Until, 0, std::move(condition)}};
}
inline detail::WaitAwaiter WaitEndOfFrame() { return {Wait{Wait::Kind::EndOfFrame, 0, {}}}; }

}  // namespace engine
