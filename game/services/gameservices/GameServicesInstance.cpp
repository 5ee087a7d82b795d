/*
 * Checks the sign-in state before calls to the platform SDK and logs the answers that come back.
 * Reports and the leaderboard pass through SignInGuard, while the achievements screen has its own
 * check. Answers arrive in callbacks, so `signingIn` and `declined` carry the state from one call
 * to the next.
 */
#include "game/services/gameservices/GameServicesInstance.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/sdk/GameServices.h"
#include "game/services/FirstInstance.h"

namespace hunt {

namespace {

using engine::sdk::GameServices;

const char* Text(bool result) { return result ? "True" : "False"; }

}  // namespace

engine::Event<bool> GameServicesInstance::onAuthResult{"GameServicesInstance.onAuthResult"};

void GameServicesInstance::Awake() {
    // An extra copy fails the claim and stops here, so it starts no sign-in.
    if (!KeepFirstInstance(instance, *this)) return;
    if (autoConnect) Connect();
}

void GameServicesInstance::OnDestroy() { ReleaseInstance(instance, *this); }

void GameServicesInstance::Connect() {
    if (signingIn) return;   // one sign-in at a time
    auto& sdk = GameServices::Current();
    sdk.SetDebugLog(true);
    sdk.Activate();
    // Set before Authenticate: an answer given inside that call would otherwise clear the flag
    // first and leave it stuck at true.
    signingIn = true;
    engine::Ref<GameServicesInstance> self = this;
    sdk.Authenticate([self](bool result) {
        engine::Log::Info(fmt::format(AUTH_RESULT, Text(result)));
        // The front can be gone when the answer comes, so its flags are touched only if `self`
        // still resolves. They are settled before the event, which lets a listener call Connect()
        // again.
        if (auto* front = self.Get()) {
            front->signingIn = false;
            front->declined = !result;
        }
        onAuthResult.Raise(result);
    });
}

bool GameServicesInstance::SignInGuard() {
    if (GameServices::Current().IsAuthenticated()) return true;
    if (!autoConnect) return false;
    // After a decline no sign-in is started, yet the call still goes on; false comes only when
    // signed out with `autoConnect` off.
    if (!declined) Connect();
    return true;   // the platform answers signed-out calls by itself
}

void GameServicesInstance::ReportProgress(const std::string& achievement, double progress) {
    if (!SignInGuard()) return;
    GameServices::Current().ReportProgress(achievement, progress, [achievement, progress](bool result) {
        engine::Log::Info(fmt::format(PROGRESS_RESULT, progress, achievement, Text(result)));
    });
}

void GameServicesInstance::IncrementAchievement(const std::string& achievement, int steps) {
    if (!SignInGuard()) return;
    GameServices::Current().IncrementAchievement(achievement, steps, [achievement, steps](bool result) {
        engine::Log::Info(fmt::format(INCREMENT_RESULT, achievement, steps, Text(result)));
    });
}

void GameServicesInstance::ReportScore(const std::string& board, int64_t score) {
    if (!SignInGuard()) return;
    // The SDK takes the score first and the board second, the reverse of this method.
    GameServices::Current().ReportScore(score, board, [board, score](bool result) {
        engine::Log::Info(fmt::format(SCORE_RESULT, score, board, Text(result)));
    });
}

void GameServicesInstance::UnlockAchievement(const std::string& achievement) {
    if (!SignInGuard()) return;
    // Unlocking is a progress report of 100.0. The id is captured by value, as the caller's string
    // may be gone when the answer arrives.
    GameServices::Current().ReportProgress(achievement, UNLOCKED_PROGRESS, [achievement](bool result) {
        engine::Log::Info(fmt::format(UNLOCK_RESULT, achievement, Text(result)));
    });
}

void GameServicesInstance::ShowLeaderboard(const std::string& board) {
    if (!SignInGuard()) return;
    GameServices::Current().ShowLeaderboardUI(board);
}

void GameServicesInstance::ShowAchievements() {
    auto& sdk = GameServices::Current();
    if (!sdk.IsAuthenticated()) {
        if (!autoConnect) return;
        Connect();   // the player asked: a sign-in even after a decline
    }
    sdk.ShowAchievementsUI();
}

void GameServicesInstance::SignOut() {
    auto& sdk = GameServices::Current();
    if (sdk.IsAuthenticated()) sdk.SignOut();
}

}  // namespace hunt
