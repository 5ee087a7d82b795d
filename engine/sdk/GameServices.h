#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/Seam.h"

namespace engine {
class Prefs;
}

namespace engine::sdk {

// The game-services SDK: the local player's sign-in, achievements (progress, steps, unlocks),
// leaderboard scores and the platform's two screens. Results come back through callbacks.
class GameServices : public Seam<GameServices> {
public:
    using Result = std::function<void(bool)>;

    virtual ~GameServices() = default;
    virtual void SetDebugLog(bool /*on*/) {}
    virtual void Activate() {}
    // The silent service never answers and never signs anyone in.
    virtual void Authenticate(Result /*done*/) {}
    virtual bool IsAuthenticated() const { return false; }
    virtual std::string UserName() const { return {}; }
    virtual void SignOut() {}
    virtual void ReportProgress(const std::string& /*achievement*/, double /*progress*/, Result /*done*/) {}
    virtual void IncrementAchievement(const std::string& /*achievement*/, int /*steps*/, Result /*done*/) {}
    virtual void ReportScore(int64_t /*score*/, const std::string& /*board*/, Result /*done*/) {}
    virtual void ShowAchievementsUI() {}
    virtual void ShowLeaderboardUI(const std::string& /*board*/) {}
};

// Offline: sign-in always succeeds; progress (the highest reported, at most 100), steps and best
// scores are kept in a store of their own, so they last from run to run.
class LocalGameServices : public GameServices {
public:
    explicit LocalGameServices(std::unique_ptr<Prefs> store, std::string userName = "Hunter");
    ~LocalGameServices() override;

    void Authenticate(Result done) override;
    bool IsAuthenticated() const override { return signedIn; }
    std::string UserName() const override { return signedIn ? userName : std::string(); }
    void SignOut() override { signedIn = false; }
    void ReportProgress(const std::string& achievement, double progress, Result done) override;
    void IncrementAchievement(const std::string& achievement, int steps, Result done) override;
    void ReportScore(int64_t score, const std::string& board, Result done) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI(const std::string& board) override;

    double Progress(const std::string& achievement) const;
    int Steps(const std::string& achievement) const;
    int64_t BestScore(const std::string& board) const;

private:
    std::unique_ptr<Prefs> store;
    std::string userName;
    bool signedIn = false;
};

// Notes every call, for tests, and answers as scripted; installed while it lives.
class RecordingGameServices : public InstalledWhileAlive<GameServices> {
public:
    enum class SignIn { Accept, Decline, Pending };
    SignIn signIn = SignIn::Accept;   // how each sign-in is answered
    bool reportResult = true;         // the result every report is answered with
    std::string userName = "Recorded Player";
    bool signedIn = false;

    void SetDebugLog(bool on) override;
    void Activate() override { calls.push_back("activate"); }
    void Authenticate(Result done) override;
    bool IsAuthenticated() const override { return signedIn; }
    std::string UserName() const override { return signedIn ? userName : std::string(); }
    void SignOut() override;
    void ReportProgress(const std::string& achievement, double progress, Result done) override;
    void IncrementAchievement(const std::string& achievement, int steps, Result done) override;
    void ReportScore(int64_t score, const std::string& board, Result done) override;
    void ShowAchievementsUI() override { calls.push_back("show achievements"); }
    void ShowLeaderboardUI(const std::string& board) override { calls.push_back("show leaderboard " + board); }

    // Answers the oldest pending sign-in.
    void AnswerSignIn(bool result);

    // "debug 1", "activate", "authenticate", "sign out", "progress <id> <p>", "increment <id> <n>",
    // "score <board> <n>", "show achievements", "show leaderboard <board>"
    std::vector<std::string> calls;
    std::vector<std::string> Reports() const;   // the progress, increment and score calls only
    int SignIns() const;

private:
    std::deque<Result> pendingSignIns;
};

}  // namespace engine::sdk
