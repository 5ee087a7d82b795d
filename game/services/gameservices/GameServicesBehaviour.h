#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"

namespace hunt {

// The eight game-services operations, shared by the front and the scene's button helper.
class GameServicesBehaviour : public engine::Behaviour {
    ENGINE_TYPE(GameServicesBehaviour, engine::Behaviour)
public:
    virtual void Connect() = 0;
    virtual void ReportScore(const std::string& board, int64_t score) = 0;
    virtual void ReportProgress(const std::string& achievement, double progress) = 0;
    virtual void IncrementAchievement(const std::string& achievement, int steps) = 0;
    virtual void UnlockAchievement(const std::string& achievement) = 0;
    virtual void ShowLeaderboard(const std::string& board) = 0;
    virtual void ShowAchievements() = 0;
    virtual void SignOut() = 0;
};

}  // namespace hunt
