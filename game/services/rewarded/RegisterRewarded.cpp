/*
 * Adds the rewarded button chain's component to the engine's type registry.
 */
#include "game/services/rewarded/RegisterRewarded.h"

#include "engine/core/Type.h"
#include "game/services/rewarded/DozenVideoManager.h"

namespace hunt {

void RegisterRewardedTypes() { engine::TypeRegistry::Add<DozenVideoManager>(); }

}  // namespace hunt
