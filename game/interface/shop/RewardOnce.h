#pragma once
#include <functional>
#include <memory>
#include <utility>

namespace hunt {

// A reward that pays on its first call only: an ads front that reports a reward twice for one
// show pays once.
inline std::function<void()> RewardOnce(std::function<void()> reward) {
    auto paid = std::make_shared<bool>(false);
    return [paid, reward = std::move(reward)] {
        if (*paid) return;
        *paid = true;
        if (reward) reward();
    };
}

}  // namespace hunt
