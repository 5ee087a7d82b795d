#include "game/hunt/prefs/Patcher.h"

#include <string>

#include "engine/data/Prefs.h"
#include "game/hunt/prefs/Constants.h"

namespace hunt {

void Patcher::OnEnable() {
    // Read only: nothing to migrate yet, so nothing is written either.
    savedVersion = engine::Prefs::Current().GetInt(Constants::Prefs::PREFS_VERSION, 0);
}

}  // namespace hunt
