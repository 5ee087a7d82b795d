#include "game/GameTypes.h"

#include "engine/core/Asset.h"
#include "engine/core/Type.h"
#include "engine/input/InputTypes.h"
#include "engine/present/PresentTypes.h"

namespace hunt {

void RegisterAllTypes() {
    engine::TypeRegistry::Add<engine::TextAsset>();
    engine::RegisterPresentTypes();
    engine::RegisterInputTypes();
}

}  // namespace hunt
