#pragma once
#include "engine/core/Event.h"
#include "game/services/gameservices/GameServicesBehaviour.h"

namespace hunt {

// The long-lived front to the game-services platform: the first one survives scene loads and
// signs the player in when created. Callers test that `Instance()` is alive before a call.
//
// Signed out with `autoConnect`, a call starts a sign-in and goes ahead at once; only one sign-in
// runs at a time, and after the player declines none is started again until one is asked for
// (`Connect()`, the achievements screen).
class GameServicesInstance : public GameServicesBehaviour {
    ENGINE_TYPE(GameServicesInstance, GameServicesBehaviour)
public:
    static constexpr const char* AUTH_RESULT = "Game services sign-in result: {}";
    static constexpr const char* PROGRESS_RESULT = "Report progress {0} of achievement {1} - result:{2}";
    static constexpr const char* SCORE_RESULT = "Report score {0} of leaderboard {1} - result:{2}";
    static constexpr const char* INCREMENT_RESULT = "Increment achievement {0} on {1} step(s) - result:{2}";
    static constexpr const char* UNLOCK_RESULT = "Unlock achievement {0} - result: {1}";
    static constexpr double UNLOCKED_PROGRESS = 100.0;

    static GameServicesInstance* Instance() { return instance.Get(); }
    // Raised after every sign-in attempt with its result.
    static engine::Event<bool> onAuthResult;

    bool autoConnect = true;

    void Connect() override;
    void ReportScore(const std::string& board, int64_t score) override;
    void ReportProgress(const std::string& achievement, double progress) override;
    void IncrementAchievement(const std::string& achievement, int steps) override;
    void UnlockAchievement(const std::string& achievement) override;
    void ShowLeaderboard(const std::string& board) override;
    void ShowAchievements() override;
    void SignOut() override;

    static void Describe(engine::FieldTable<GameServicesInstance>& t) {
        t.Field("autoConnect", &GameServicesInstance::autoConnect);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // True when the call may go ahead; signs in first (without waiting) when it should.
    bool SignInGuard();

    static inline engine::Ref<GameServicesInstance> instance;
    bool signingIn = false;   // a sign-in is waiting for its answer
    bool declined = false;    // the last sign-in failed: no more by themselves
};

}  // namespace hunt
