#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
        uint64_t id = Add(std::move(handler));
        std::weak_ptr<State> weak = state;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) Remove(*s, id);
        });
    }

    void Raise(Args... args) const {
        State& s = *state;
        if (s.entries.empty()) return;
        auto keep = state;   // a handler could not destroy a static event, but be safe
        const size_t count = s.entries.size();
        ++s.raising;
        for (size_t i = 0; i < count && i < s.entries.size(); ++i) {
            if (!s.entries[i].handler) continue;   // removed during this raise
            Handler h = s.entries[i].handler;      // the entry may move while it runs
            try {
                h(args...);
            } catch (const std::exception& e) {
                detail::LogHandlerFailure(s.name, e.what());
            } catch (...) {
                detail::LogHandlerFailure(s.name, "unknown error");
            }
        }
        if (--s.raising == 0 && s.dirty) Compact(s);
    }

    size_t Count() const {
        size_t n = 0;
        for (auto& e : state->entries) n += e.handler ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
    };
    struct State {
        std::string name;
        std::vector<Entry> entries;
        uint64_t nextId = 1;
        int raising = 0;
        bool dirty = false;
    };

    uint64_t Add(Handler handler) {
        uint64_t id = state->nextId++;
        state->entries.push_back({id, std::move(handler)});
        return id;
    }
    static void Remove(State& s, uint64_t id) {
        for (auto& e : s.entries) {
            if (e.id == id && e.handler) {
                e.handler = nullptr;
                s.dirty = true;
                break;
            }
        }
        if (s.raising == 0 && s.dirty) Compact(s);
    }
    static void Compact(State& s) {
        std::erase_if(s.entries, [](const Entry& e) { return !e.handler; });
        s.dirty = false;
    }

    std::shared_ptr<State> state;
};

}  // namespace engine
