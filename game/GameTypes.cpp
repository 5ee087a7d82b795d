#include "game/GameTypes.h"

#include "engine/core/Asset.h"
#include "engine/core/Type.h"

namespace hunt {

void RegisterAllTypes() {
    engine::TypeRegistry::Add<engine::TextAsset>();
}

}  // namespace hunt
