#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Wider values kept in the preferences store as several int keys: a 64-bit value as the key
// followed by "_lowBits" (the low 32 bits) and by "_highBits" (the high 32 bits).
class PrefsArray {
public:
    static constexpr std::string_view LOW_SUFFIX = "_lowBits";
    static constexpr std::string_view HIGH_SUFFIX = "_highBits";

    static void SetLong(std::string_view key, int64_t value);
    // The saved value; `def` while either half is missing.
    static int64_t GetLong(std::string_view key, int64_t def = 0);

    // The two halves as they are stored, and the value they make.
    static int32_t Low(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }
    static int32_t High(int64_t value) { return static_cast<int32_t>(static_cast<uint64_t>(value) >> 32); }
    static int64_t Join(int32_t low, int32_t high) {
        return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | static_cast<uint32_t>(low));
    }
};

}  // namespace engine
