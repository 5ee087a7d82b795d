/*
 * Stores a 64-bit value as two int32 entries of the current Prefs store and joins them again on
 * reading.
 */
#include "engine/data/PrefsArray.h"

#include "engine/data/Prefs.h"

namespace engine {

void PrefsArray::SetLong(std::string_view key, int64_t value) {
    Prefs& prefs = Prefs::Current();
    const std::string k(key);
    // Splitting keeps the bit pattern: 4294967301 (2^32 + 5) is stored as low 5 and high 1.
    prefs.SetInt(k + std::string(LOW_SUFFIX), Low(value));
    prefs.SetInt(k + std::string(HIGH_SUFFIX), High(value));
}

int64_t PrefsArray::GetLong(std::string_view key, int64_t def) {
    const Prefs& prefs = Prefs::Current();
    const std::string low = std::string(key) + std::string(LOW_SUFFIX);
    const std::string high = std::string(key) + std::string(HIGH_SUFFIX);
    if (!prefs.HasKey(low) || !prefs.HasKey(high)) return def;
    return Join(prefs.GetInt(low, 0), prefs.GetInt(high, 0));
}

}  // namespace engine
