#pragma once
#include <utility>
#include <vector>

namespace engine {

// The keys around `t` in a list of keys with a `time`, in any order: the latest at or before t
// and the earliest after it (either none at the ends). No sort, so nothing is allocated.
template <class Key>
std::pair<const Key*, const Key*> BracketKeys(const std::vector<Key>& keys, float t) {
    const Key* before = nullptr;
    const Key* after = nullptr;
    for (const Key& k : keys) {
        if (k.time <= t) {
            if (!before || k.time >= before->time) before = &k;
        } else if (!after || k.time < after->time) {
            after = &k;
        }
    }
    return {before, after};
}

}  // namespace engine
