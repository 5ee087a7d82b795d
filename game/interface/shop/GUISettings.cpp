/*
 * Drives an item panel's price, unlock button and lock badge from its lock type and unlocked flag,
 * and empties otherPrice.
 */
#include "game/interface/shop/GUISettings.h"

namespace hunt {

void GUISettings::ShowLock(LockType type, bool unlocked) const {
    const bool free = IsFree(type);
    const bool forMoney = type == LockType::DEFAULT;
    SetShown(moneyPrice, forMoney && !unlocked);
    SetShown(buttonUnlock, forMoney && !unlocked);
    SetShown(lockObject, !free && !unlocked);
    SetText(otherPrice, "");
}

}  // namespace hunt
