/*
 * Passes every operation on unchanged to the front that is alive at that moment. The front is
 * looked up anew in each call, so no pointer is kept here that could outlive it; without one the
 * call is dropped, neither queued nor logged.
 */
#include "game/services/gameservices/GameServicesHelper.h"

#include "game/services/gameservices/GameServicesInstance.h"

namespace hunt {

void GameServicesHelper::Connect() {
    if (auto* front = GameServicesInstance::Instance()) front->Connect();
}

void GameServicesHelper::ReportScore(const std::string& board, int64_t score) {
    if (auto* front = GameServicesInstance::Instance()) front->ReportScore(board, score);
}

void GameServicesHelper::ReportProgress(const std::string& achievement, double progress) {
    if (auto* front = GameServicesInstance::Instance()) front->ReportProgress(achievement, progress);
}

void GameServicesHelper::IncrementAchievement(const std::string& achievement, int steps) {
    if (auto* front = GameServicesInstance::Instance()) front->IncrementAchievement(achievement, steps);
}

void GameServicesHelper::UnlockAchievement(const std::string& achievement) {
    if (auto* front = GameServicesInstance::Instance()) front->UnlockAchievement(achievement);
}

// Serves both overloads: the one without arguments calls this with `connectedLeaderboard`, while a
// board named by the caller goes on as given.
void GameServicesHelper::ShowLeaderboard(const std::string& board) {
    if (auto* front = GameServicesInstance::Instance()) front->ShowLeaderboard(board);
}

void GameServicesHelper::ShowAchievements() {
    if (auto* front = GameServicesInstance::Instance()) front->ShowAchievements();
}

void GameServicesHelper::SignOut() {
    if (auto* front = GameServicesInstance::Instance()) front->SignOut();
}

}  // namespace hunt
