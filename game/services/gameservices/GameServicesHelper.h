/*
 * Gives scene buttons handlers they can be wired to by name, through the table in Describe. The
 * score, progress and increment calls are left out of that table and are reached from code.
 */
#pragma once
#include <string>

#include "game/services/gameservices/GameServicesBehaviour.h"

namespace hunt {

// The scene's buttons' way to the game-services front: each call goes to the live front, or nowhere.
class GameServicesHelper : public GameServicesBehaviour {
    ENGINE_TYPE(GameServicesHelper, GameServicesBehaviour)
public:
    std::string connectedLeaderboard;   // the board ShowLeaderboard() opens

    void Connect() override;
    void ReportScore(const std::string& board, int64_t score) override;
    void ReportProgress(const std::string& achievement, double progress) override;
    void IncrementAchievement(const std::string& achievement, int steps) override;
    void UnlockAchievement(const std::string& achievement) override;
    void ShowLeaderboard(const std::string& board) override;
    // Needs no argument, so a button can call it; the board comes from this helper's own field,
    // and the virtual overload does the forwarding.
    void ShowLeaderboard() { ShowLeaderboard(connectedLeaderboard); }
    void ShowAchievements() override;
    void SignOut() override;

    static void Describe(engine::FieldTable<GameServicesHelper>& t) {
        t.Field("connectedLeaderboard", &GameServicesHelper::connectedLeaderboard);
        t.Method("Connect", &GameServicesHelper::Connect);
        t.Method("UnlockAchievement", &GameServicesHelper::UnlockAchievement);
        // The cast picks the overload without arguments; the bare name fits two functions and
        // would be ambiguous.
        t.Method("ShowLeaderboard", static_cast<void (GameServicesHelper::*)()>(&GameServicesHelper::ShowLeaderboard));
        t.Method("ShowAchievements", &GameServicesHelper::ShowAchievements);
        t.Method("SignOut", &GameServicesHelper::SignOut);
    }
};

}  // namespace hunt
