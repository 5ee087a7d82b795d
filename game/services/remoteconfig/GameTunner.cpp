/*
 * Claims the shared tuning store instance when the object wakes.
 */
#include "game/services/remoteconfig/GameTunner.h"

#include "game/services/general/LongLivedStore.h"

namespace hunt {

void GameTunner::Awake() { ClaimStoreInstance(instance, *this); }

}  // namespace hunt
