#include "game/hunt/prefs/Utilities.h"

#include "engine/data/Prefs.h"

namespace hunt {

void Utilities::ClearPrefs() { engine::Prefs::Current().DeleteAll(); }

bool Utilities::IsMaskContainsLayer(int32_t mask, int layer) {
    // The low five bits of the layer, as a shift by it wraps on the platform: -1 is layer 31.
    const uint32_t bit = static_cast<uint32_t>(layer) & 31u;
    return ((static_cast<uint32_t>(mask) >> bit) & 1u) != 0;
}

}  // namespace hunt
