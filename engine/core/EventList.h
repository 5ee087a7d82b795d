#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/HandlerList.h"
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

    uint64_t AddListener(Handler handler) { return runtime.Add(std::move(handler)); }
    void RemoveListener(uint64_t id) { runtime.Remove(id); }
    void RemoveAllListeners() { runtime.Clear(); }

    // Walks both lists in place: listeners added during the call wait for the next one, and a
    // run-time listener removed during it is skipped.
    void Invoke(Args... args) const {
        MethodArg eventArg;
        if constexpr (sizeof...(Args) == 1) eventArg = (detail::ToMethodArg(args), ...);
        const size_t count = persistent.size();
        for (size_t i = 0; i < count && i < persistent.size(); ++i) detail::InvokePersistent(persistent[i], eventArg);
        runtime.Raise([](const char* what) { detail::LogListenerFailure(what); }, args...);
    }

    size_t PersistentCount() const { return persistent.size(); }
    size_t RuntimeCount() const { return runtime.Count(); }

    std::vector<PersistentCall> persistent;   // set from data, remapped on instantiate

private:
    mutable detail::HandlerList<Args...> runtime;   // a raise keeps its place in it
};

}  // namespace engine
