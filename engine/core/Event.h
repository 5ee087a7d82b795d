#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/HandlerList.h"
#include "engine/core/Log.h"

namespace engine {

namespace detail {
// Logs a handler that failed; the raise goes on with the next handler.
void LogHandlerFailure(const std::string& event, const char* what);
}  // namespace detail

// Ends its subscription when destroyed or reset; owned by the subscriber.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::function<void()> cancel) : cancel(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : cancel(std::move(o.cancel)) { o.cancel = nullptr; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            cancel = std::move(o.cancel);
            o.cancel = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (cancel) {
            auto c = std::move(cancel);
            cancel = nullptr;
            c();
        }
    }
    bool Active() const { return static_cast<bool>(cancel); }

private:
    std::function<void()> cancel;
};

// An ordered list of handlers: duplicates allowed, raised over a snapshot that skips handlers
// removed since the raise began, a failing handler logged without stopping the others.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    explicit Event(std::string name = "event") : state(std::make_shared<State>()) { state->name = std::move(name); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a handler; the token removes exactly this occurrence.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const uint64_t id = state->handlers.Add(std::move(handler));
        return Subscription([weak = std::weak_ptr<State>(state), id] {
            if (auto s = weak.lock()) s->handlers.Remove(id);
        });
    }

    void Raise(Args... args) const {
        State& s = *state;
        if (s.handlers.Count() == 0) return;
        auto keep = state;   // a handler could not destroy a static event, but be safe
        s.handlers.Raise([&s](const char* what) { detail::LogHandlerFailure(s.name, what); }, args...);
    }

    size_t Count() const { return state->handlers.Count(); }

private:
    struct State {
        std::string name;
        detail::HandlerList<Args...> handlers;
    };

    std::shared_ptr<State> state;
};

}  // namespace engine
