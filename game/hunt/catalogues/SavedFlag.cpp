/*
 * Keeps unlock flags as ints in the preferences and raises an event when a stored flag goes from
 * not set to set.
 */
#include "game/hunt/catalogues/SavedFlag.h"

#include "engine/data/Prefs.h"
#include "game/hunt/prefs/GenerateTag.h"

namespace hunt {

bool SavedFlag::IsSet(std::string_view hashedText) {
    return engine::Prefs::Current().GetInt(GenerateTag::Key(hashedText), 0) == 1;
}

void SavedFlag::Store(std::string_view hashedText, bool value) {
    // Read before the write, which would hide the change.
    const bool was = IsSet(hashedText);
    engine::Prefs::Current().SetInt(GenerateTag::Key(hashedText), value ? 1 : 0);
    if (value && !was) onSet.Raise(std::string(hashedText));
}

}  // namespace hunt
