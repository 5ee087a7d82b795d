#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Type.h"

namespace engine {

// A listener the scene binds: a method called by name on a target object, with the event's own
// argument or a constant one.
struct PersistentCall {
    Ref<Object> target;
    std::string method;
    MethodArg constant;
    bool passEventArgument = false;
};

namespace detail {
void InvokePersistent(const PersistentCall& call, const MethodArg& eventArg);
void LogListenerFailure(const char* what);

template <class A>
MethodArg ToMethodArg(const A& a) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, int> || std::is_same_v<D, bool> ||
                  std::is_same_v<D, float> || std::is_same_v<D, Vector3>)
        return MethodArg(a);
    else
        return MethodArg{};
}
}  // namespace detail

// An event list bound in the editor: the scene's listeners first, then those added at run time.
// Copied with its object; "remove all" removes only the run-time listeners.
template <class... Args>
class EventList {
    static_assert(sizeof...(Args) <= 1, "editor-bound events carry at most one argument");

public:
    using Handler = std::function<void(Args...)>;

    uint64_t AddListener(Handler handler) {
        runtime.emplace_back(nextId, std::move(handler));
        return nextId++;
    }
    void RemoveListener(uint64_t id) {
        std::erase_if(runtime, [id](const auto& e) { return e.first == id; });
    }
    void RemoveAllListeners() { runtime.clear(); }

    void Invoke(Args... args) const {
        MethodArg eventArg;
        if constexpr (sizeof...(Args) == 1) eventArg = (detail::ToMethodArg(args), ...);
        auto calls = persistent;   // a listener may change the list
        for (auto& call : calls) detail::InvokePersistent(call, eventArg);
        auto handlers = runtime;
        for (auto& [id, h] : handlers) {
            try {
                h(args...);
            } catch (const std::exception& e) {
                detail::LogListenerFailure(e.what());
            } catch (...) {
                detail::LogListenerFailure("unknown error");
            }
        }
    }

    size_t PersistentCount() const { return persistent.size(); }
    size_t RuntimeCount() const { return runtime.size(); }

    std::vector<PersistentCall> persistent;   // set from data, remapped on instantiate

private:
    std::vector<std::pair<uint64_t, Handler>> runtime;
    uint64_t nextId = 1;
};

}  // namespace engine
