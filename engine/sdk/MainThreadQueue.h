#pragma once
#include <cstddef>
#include <functional>
#include <memory>

namespace engine::sdk {

// Callbacks that a service raises for the game. They run on the main thread when the current
// runtime polls its frame tasks (step 1 of a frame), never inside the call that caused them.
class MainThreadQueue {
public:
    MainThreadQueue();
    ~MainThreadQueue();   // what is still queued is dropped, never run
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Runs `callback` at the next poll.
    void Post(std::function<void()> callback);
    // Runs `callback` at the first poll at or after `realSeconds` of the runtime's real time.
    void PostAt(double realSeconds, std::function<void()> callback);
    size_t Pending() const;

    // Runs what is due, in the order it was posted; what those callbacks post waits for the next
    // poll. The runtime's frame calls this; tests without a runtime may call it themselves.
    void Drain();

    struct State;   // shared with the frame's poll, which outlives no queue's entries

private:
    std::shared_ptr<State> state;
};

}  // namespace engine::sdk
