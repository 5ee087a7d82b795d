/*
 * Finds an animal kind's name by using its number as an index, so entries must stay in enum order:
 * Bear = 4 reads the fifth.
 */
#include "game/hunt/animals/AnimalType.h"

#include <array>

namespace hunt {

std::string_view AnimalTypeName(AnimalType type) {
    static constexpr std::array<std::string_view, 30> names = {
        "Hare",    "Rabbit",   "Stag",    "Deer",    "Bear",       "Boar",    "Fox",    "Wolf",
        "Goat",    "Elch",     "Raccon",  "Lion",    "Cheetah",    "Hyena",   "Buffalo", "Elephant",
        "Giraffe", "Rhinocerop", "Gazelle", "Zebra", "Hyppopotamus", "SPARROW", "DUCK",  "PIGEON",
        "CROW",    "EAGLE",    "OWL",     "SEAGUL",  "Gorilla",    "Crocodile"};
    auto i = static_cast<int32_t>(type);
    // The range is tested while the number is still signed; -1 cast to size_t would become a huge
    // index.
    return i >= 0 && i < static_cast<int32_t>(names.size()) ? names[static_cast<size_t>(i)] : std::string_view{};
}

}  // namespace hunt
