#pragma once
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/OrderedRefs.h"

namespace hunt {

// The enabled hosts of one kind (the minimap, the marker manager) in enable order, and the
// clients enabled while there was none, which the next host to be enabled takes on. Finding the
// host costs the same however large the scene: no search of the scene per client.
template <class Host, class Client>
class HostRegistry final : public engine::RuntimeService {
public:
    static Host* First() {
        auto* r = Find();
        return r ? FirstLive(*r) : nullptr;
    }

    // Registers the host; returns the clients that were waiting for one, to be taken on.
    static std::vector<engine::Ref<Client>> HostEnabled(Host& host) {
        auto& r = engine::Runtime::Current().Service<HostRegistry>();
        r.hosts.Add(host);
        std::vector<engine::Ref<Client>> waiting(r.waiting.All().begin(), r.waiting.All().end());
        r.waiting.Clear();
        return waiting;
    }
    static void HostDisabled(Host& host) {
        if (auto* r = Find()) r->hosts.Remove(host.Id());
    }
    static void Wait(Client& client) { engine::Runtime::Current().Service<HostRegistry>().waiting.Add(client); }
    static void StopWaiting(Client& client) {
        if (auto* r = Find()) r->waiting.Remove(client.Id());
    }

private:
    static HostRegistry* Find() {
        engine::Runtime* rt = engine::Runtime::TryCurrent();
        return rt ? rt->FindService<HostRegistry>() : nullptr;
    }
    static Host* FirstLive(const HostRegistry& r) {
        for (auto& h : r.hosts.All())
            if (Host* live = h.Get()) return live;
        return nullptr;
    }
    engine::ui::OrderedRefs<Host> hosts;
    engine::ui::OrderedRefs<Client> waiting;
};

}  // namespace hunt
