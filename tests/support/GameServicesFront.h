#pragma once
#include <string>
#include <vector>

#include "engine/sdk/GameServices.h"
#include "game/services/gameservices/GameServicesInstance.h"

namespace test {

// A live game-services front on the recording SDK; build it inside a world. The player signs in
// as the SDK is scripted (accepted by default).
class GameServicesFront {
public:
    explicit GameServicesFront(bool autoConnect = true);
    // Destroys the front at once: callers then find none.
    void Remove();

    engine::sdk::RecordingGameServices sdk;
    hunt::GameServicesInstance* front = nullptr;
    // The ids unlocked through the front (progress 100 reported), in order.
    std::vector<std::string> Unlocked() const;
};

}  // namespace test
