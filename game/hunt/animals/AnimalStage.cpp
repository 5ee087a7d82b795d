/*
 * Finds a stage's name by using its number as an index, so the table must keep the enum's order.
 */
#include "game/hunt/animals/AnimalStage.h"

#include <array>

namespace hunt {

std::string_view AnimalStageName(AnimalStage stage) {
    static constexpr std::array<std::string_view, AnimalStageCount> names = {
        "IDLE", "WALK", "RUN", "HIT", "DEAD", "ESCAPE", "ATTACK", "ATTACK_IDLE", "ATTACK_RUN", "EATING"};
    return IsAnimalStage(stage) ? names[static_cast<size_t>(stage)] : std::string_view{};
}

}  // namespace hunt
