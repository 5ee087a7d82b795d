/*
 * Adds the two music behaviours to the engine's type registry; it keeps no state of its own.
 */
#include "game/hunt/sound/RegisterSound.h"

#include "engine/core/Type.h"
#include "game/hunt/sound/MusicPlayer.h"
#include "game/hunt/sound/StaticSoundManager.h"

namespace hunt {

void RegisterSoundTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Add<StaticSoundManager>();
    TypeRegistry::Add<MusicPlayer>();
}

}  // namespace hunt
