/*
 * Holds the unlock flags and prices as plain lists and names them for the field table, while Awake
 * claims the instance through which they are reached.
 */
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace hunt {

// The tuning store: game-mode unlocks and prices, carried by the remote tuning text.
class GameTunner : public engine::Behaviour {
    ENGINE_TYPE(GameTunner, engine::Behaviour)
public:
    // Null until an instance has been claimed, so test it before use.
    static GameTunner* Instance() { return instance.Get(); }

    // The lists start empty and nothing here keeps their lengths equal, so check an index against
    // the very list it is used on.
    std::vector<bool> isMainModeUnlocked;
    std::vector<bool> isModeUnlocked;
    std::vector<bool> isModeUnlockedOnRewarded;
    std::vector<bool> isModeUnlockedWithCash;
    std::vector<int> modesPrices;

    static void Describe(engine::FieldTable<GameTunner>& t) {
        t.Field("isMainModeUnlocked", &GameTunner::isMainModeUnlocked);
        t.Field("isModeUnlocked", &GameTunner::isModeUnlocked);
        t.Field("isModeUnlockedOnRewarded", &GameTunner::isModeUnlockedOnRewarded);
        t.Field("isModeUnlockedWithCash", &GameTunner::isModeUnlockedWithCash);
        t.Field("modesPrices", &GameTunner::modesPrices);
    }

protected:
    void Awake() override;

private:
    static inline engine::Ref<GameTunner> instance;
};

}  // namespace hunt
