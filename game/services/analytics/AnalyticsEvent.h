/*
 * Gathers the event names as compile-time strings, so that senders refer to a constant instead of
 * repeating the text. The text is what reaches the analytics, so changing it starts a separate
 * event there, while renaming a constant does not.
 */
#pragma once

namespace hunt {

// The names of the engine analytics events the game sends (some are named but never sent).
struct AnalyticsEvent {
    // EventAnalyticsManager sends this in place of ANIMAL_HIT when the struck animal is dead.
    static constexpr const char* KILL_ANIMAL = "kill_animal";
    // Sent only when the entity in the trap is an animal.
    static constexpr const char* ANIMAL_HIT_TRAP = "animal_hit_trap";
    static constexpr const char* CATCH_ANIMAL = "catch_animal";
    static constexpr const char* FIRE_HIT = "fire_hit";
    // Has two sources in EventAnalyticsManager: a dropped bullet and a hit that did not kill.
    static constexpr const char* FIRE_MISS = "fire_miss";
    // Goes out paired with a FIRE_MISS for the same shot.
    static constexpr const char* ANIMAL_HIT = "animal_hit";
    static constexpr const char* PLACE_TRAP = "place_trap";
    static constexpr const char* TRAP_REACTIVATED = "reactivate_trap";
    static constexpr const char* WATCH_REWARD_AD = "watch_reward_ad";
    // Names the attacking animal; a hurt without one is not sent.
    static constexpr const char* PLAYER_HIT = "player_hit";
    static constexpr const char* PLAYER_DROWN = "player_drowned";
    static constexpr const char* PLAYER_DEAD = "player_dead";
    // Identifier and text order their words differently here, so search for both when tracing an
    // event.
    static constexpr const char* FINISH_GARAGE_TUTORIAL = "tutorial_garage_finish";
    static constexpr const char* FINISH_GAME_TUTORIAL = "tutorial_game_finish";
    static constexpr const char* START_GAME_TUTORIAL = "tutorial_game_start";
    static constexpr const char* USE_CAR = "use_car";
    static constexpr const char* USE_GUN = "use_gun";
    static constexpr const char* USE_TRAILER = "use_trailer";
    static constexpr const char* USE_SKIN = "use_skin";
    static constexpr const char* QUEST_START = "quest_start";
    static constexpr const char* QUEST_CANCEL = "quest_cancel";
    static constexpr const char* QUEST_FINISH = "quest_finish";
    static constexpr const char* UI_OPEN_GUNS = "ui_open_guns";
    static constexpr const char* UI_OPEN_CARS = "ui_open_cars";
    static constexpr const char* UI_OPEN_QUESTS = "ui_open_quests";
    static constexpr const char* UI_OPEN_TRAILERS = "ui_open_trailers";
    static constexpr const char* UNLOCK_SKIN = "unlock_skin";
    static constexpr const char* SELECE_GAME_LEVEL = "select_game_level";
    static constexpr const char* CHANGE_GUN = "change_gun";
};

}  // namespace hunt
