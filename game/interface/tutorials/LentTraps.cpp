/*
 * Swaps the player's trap count for a lent one and back, with the backup key's presence as the
 * only state.
 */
#include "game/interface/tutorials/LentTraps.h"

#include "engine/data/Prefs.h"
#include "game/hunt/prefs/PlayerInfo.h"

namespace hunt {

void LentTraps::Lend(int32_t lent) {
    engine::Prefs& prefs = engine::Prefs::Current();
    // A second Lend would otherwise store the lent count as the player's own: 1 instead of 5, say.
    if (!prefs.HasKey(BACKUP_KEY)) prefs.SetInt(BACKUP_KEY, PlayerInfo::TrapsCount());
    PlayerInfo::SetTrapsCount(lent);
}

bool LentTraps::GiveBack() {
    engine::Prefs& prefs = engine::Prefs::Current();
    if (!prefs.HasKey(BACKUP_KEY)) return false;
    PlayerInfo::SetTrapsCount(prefs.GetInt(BACKUP_KEY, 0));
    prefs.DeleteKey(BACKUP_KEY);
    return true;
}

bool LentTraps::Lent() { return engine::Prefs::Current().HasKey(BACKUP_KEY); }

}  // namespace hunt
