/*
 * Puts a live front on the recording SDK and reads the unlocked ids back from the SDK's call log.
 */
#include "tests/support/GameServicesFront.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace test {

GameServicesFront::GameServicesFront(bool autoConnect) {
    auto& go = engine::GameObject::Create("GameServices");
    // Switched off while it is built, so autoConnect is set before the component comes alive.
    go.SetActive(false);
    front = &go.AddComponent<hunt::GameServicesInstance>();
    front->autoConnect = autoConnect;
    go.SetActive(true);
}

void GameServicesFront::Remove() {
    if (front) engine::Lifecycle::DestroyObjectNow(front->gameObject());
    front = nullptr;
}

std::vector<std::string> GameServicesFront::Unlocked() const {
    std::vector<std::string> ids;
    const std::string prefix = "progress ", suffix = " 100.0";
    // "progress abc 100.0" has 18 characters; less 9 and 6, the 3 of "abc" remain.
    for (const auto& call : sdk.calls)
        if (call.starts_with(prefix) && call.ends_with(suffix))
            ids.push_back(call.substr(prefix.size(), call.size() - prefix.size() - suffix.size()));
    return ids;
}

}  // namespace test
