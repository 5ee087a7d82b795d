#pragma once
#include <cstdint>
#include <string>

namespace hunt {

// The player's profile: each property reads or writes its hashed key at the moment of use.
// An absent text reads as empty; callers treat empty and missing alike.
class PlayerInfo {
public:
    static std::string CurrentGun();
    static void SetCurrentGun(const std::string& id);
    static std::string CurrentCar();
    static void SetCurrentCar(const std::string& id);
    static std::string CurrentTrailer();
    static void SetCurrentTrailer(const std::string& id);
    static std::string ActiveQuest();
    static void SetActiveQuest(const std::string& id);
    static int32_t TrapsCount();
    static void SetTrapsCount(int32_t count);

    // The names whose hashes are the profile's keys.
    static constexpr const char* GUN_NAME = "player_gun_id";
    static constexpr const char* CAR_NAME = "player_car_id";
    static constexpr const char* TRAILER_NAME = "player_current_trailer";
    static constexpr const char* QUEST_NAME = "player_active_quest";
    static constexpr const char* TRAPS_NAME = "player_traps_count";
};

}  // namespace hunt
