/*
 * Adds the legacy types to the engine's registry one by one; a further type needs its header and
 * its own line here.
 */
#include "game/hunt/legacy/RegisterLegacy.h"

#include "engine/core/Type.h"
#include "game/hunt/legacy/Enemy.h"
#include "game/hunt/legacy/Enemy2.h"
#include "game/hunt/legacy/Gun.h"
#include "game/hunt/legacy/Status2.h"

namespace hunt {

void RegisterLegacyTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Add<Gun>();
    TypeRegistry::Add<Enemy>();
    TypeRegistry::Add<Enemy2>();
    TypeRegistry::Add<Status2>();
}

}  // namespace hunt
