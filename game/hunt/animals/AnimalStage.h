#pragma once
#include <cstdint>
#include <string_view>

namespace hunt {

// The stages of an animal's behaviour machine. The names appear in log lines.
enum class AnimalStage : int32_t {
    IDLE = 0, WALK = 1, RUN = 2, HIT = 3, DEAD = 4, ESCAPE = 5, ATTACK = 6, ATTACK_IDLE = 7, ATTACK_RUN = 8, EATING = 9,
};

inline constexpr int AnimalStageCount = 10;

inline bool IsAnimalStage(AnimalStage stage) {
    auto i = static_cast<int32_t>(stage);
    return i >= 0 && i < AnimalStageCount;
}

// The member's name, or "" for a number outside the members.
std::string_view AnimalStageName(AnimalStage stage);

}  // namespace hunt
