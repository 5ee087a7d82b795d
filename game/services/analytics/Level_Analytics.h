#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "game/services/analytics/LevelState.h"

namespace hunt {

// The level events, to the app analytics and the progression analytics alike.
class Level_Analytics : public engine::Behaviour {
    ENGINE_TYPE(Level_Analytics, engine::Behaviour)
public:
    static constexpr const char* NO_STARTERS = "Level event not sent: the analytics starters are not running";

    // Needs both starters; without them the event is logged as not sent.
    static void SendEvent(LevelState levelState, int level, const std::string& mode);

    static void Describe(engine::FieldTable<Level_Analytics>&) {}
};

}  // namespace hunt
