#pragma once
#include <cstdint>

namespace hunt {

// How a catalogue item is unlocked; the numbers are those stored in the catalogue data.
enum class LockType : int32_t {
    NONE = 0,                    // free from the start
    AD = 2,                      // a rewarded ad, where a screen offers one
    DEFAULT = 3,                 // bought with money
    DEFAULT_vs_ACHIEVMENT = 4,   // these three stay locked until the unlocked flag is set
    LOCKED = 6,                  // another way (the daily bonus)
    ACHIEVEMENT = 7,
};

// NONE, and any stored number that is none of the members: the item is available.
inline bool IsFree(LockType type) {
    switch (type) {
        case LockType::AD:
        case LockType::DEFAULT:
        case LockType::DEFAULT_vs_ACHIEVMENT:
        case LockType::LOCKED:
        case LockType::ACHIEVEMENT: return false;
        default: return true;
    }
}

}  // namespace hunt
