#pragma once
#include <cstdint>

namespace hunt {

// The traps the hunt tutorial lends: the player's own count waits under a key of its own until
// it is given back, so a run killed half way loses nothing.
class LentTraps {
public:
    static constexpr const char* BACKUP_KEY = "tutorial_traps_backup";

    // Keeps the player's own count (once, however often it is called) and leaves `lent` traps.
    static void Lend(int32_t lent);
    // Puts the kept count back, if one is kept; true when it did.
    static bool GiveBack();
    static bool Lent();
};

}  // namespace hunt
