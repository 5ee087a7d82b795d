#include "engine/sdk/MainThreadQueue.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine::sdk {

struct MainThreadQueue::State {
    struct Entry {
        double due;
        std::function<void()> callback;
    };
    std::vector<Entry> entries;
    std::vector<Entry> running;   // kept for its capacity
    bool dropped = false;         // the queue is gone: nothing more runs

    void Drain() {
        if (entries.empty()) return;
        const double now = Time::unscaledTimeAsDouble();
        // Everything posted so far that is due runs; what it posts joins `entries` for later.
        std::swap(entries, running);
        for (size_t i = 0; i < running.size() && !dropped; ++i) {
            if (running[i].due > now) {
                entries.push_back(std::move(running[i]));
                continue;
            }
            auto callback = std::move(running[i].callback);
            if (callback) callback();
        }
        running.clear();
    }
};

namespace {

// Polls every queue of the process once per frame of the runtime it belongs to; made on the first
// post of a runtime's life, so a new runtime gets a pump of its own.
class QueuePump : public RuntimeService {
public:
    QueuePump() {
        Runtime::Current().AddFrameTask([this] {
            Poll();
            return true;
        });
    }
    void Watch(const std::shared_ptr<MainThreadQueue::State>& state) {
        for (auto& w : queues)
            if (w.lock() == state) return;
        queues.push_back(state);
    }

private:
    void Poll() {
        // A queue that is gone leaves the list; queues are few (one per service).
        std::erase_if(queues, [](const std::weak_ptr<MainThreadQueue::State>& w) { return w.expired(); });
        for (size_t i = 0; i < queues.size(); ++i)
            if (auto s = queues[i].lock()) s->Drain();
    }
    std::vector<std::weak_ptr<MainThreadQueue::State>> queues;
};

}  // namespace

MainThreadQueue::MainThreadQueue() : state(std::make_shared<State>()) {}
MainThreadQueue::~MainThreadQueue() {
    state->dropped = true;
    state->entries.clear();
}

void MainThreadQueue::Post(std::function<void()> callback) { PostAt(0, std::move(callback)); }

void MainThreadQueue::PostAt(double realSeconds, std::function<void()> callback) {
    state->entries.push_back({realSeconds, std::move(callback)});
    if (auto* runtime = Runtime::TryCurrent()) runtime->Service<QueuePump>().Watch(state);
}

size_t MainThreadQueue::Pending() const { return state->entries.size(); }

void MainThreadQueue::Drain() {
    auto keep = state;   // a callback may destroy the queue itself
    keep->Drain();
}

}  // namespace engine::sdk
