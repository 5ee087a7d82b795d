/*
 * Supplies the default activity test for entities that do not override it.
 */
#include "game/hunt/events/AttackEntity.h"

namespace hunt {

bool AttackEntity::IsActive() { return gameObject().activeSelf() && gameObject().activeInHierarchy(); }

}  // namespace hunt
