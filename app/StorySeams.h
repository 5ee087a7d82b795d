#pragma once
// The platform services of a run, seen by the story log: each wraps the service installed before
// it, passes every call through unchanged and tells the story what came of it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/ConsentPlatform.h"
#include "engine/sdk/GameServices.h"
#include "engine/sdk/MobileAds.h"
#include "engine/sdk/ProgressionAnalytics.h"

namespace hunt::app {

using Tell = std::function<void(const std::string&)>;

// Installs itself over the service installed when it is made, and puts that one back at its end.
// Answers that come later share the story's teller, which it clears at its end: then they tell
// no one.
template <class Service>
class Wrapping : public Service {
public:
    explicit Wrapping(Tell tell)
        : inner(Service::Current()), wasInstalled(Service::IsInstalled()), tell(std::make_shared<Tell>(std::move(tell))) {
        Service::Install(this);
    }
    ~Wrapping() override {
        *tell = nullptr;
        if (&Service::Current() == this) Service::Install(wasInstalled ? &inner : nullptr);
    }
    Wrapping(const Wrapping&) = delete;
    Wrapping& operator=(const Wrapping&) = delete;

protected:
    Service& inner;
    bool wasInstalled;
    std::shared_ptr<Tell> tell;
};

// Achievements: an unlock (progress reported at 100) once the service accepts it, and the steps.
class StoryGameServices : public Wrapping<engine::sdk::GameServices> {
public:
    using Wrapping::Wrapping;

    void SetDebugLog(bool on) override { inner.SetDebugLog(on); }
    void Activate() override { inner.Activate(); }
    void Authenticate(Result done) override { inner.Authenticate(std::move(done)); }
    bool IsAuthenticated() const override { return inner.IsAuthenticated(); }
    std::string UserName() const override { return inner.UserName(); }
    void SignOut() override { inner.SignOut(); }
    void ReportProgress(const std::string& achievement, double progress, Result done) override;
    void IncrementAchievement(const std::string& achievement, int steps, Result done) override;
    void ReportScore(int64_t score, const std::string& board, Result done) override {
        inner.ReportScore(score, board, std::move(done));
    }
    void ShowAchievementsUI() override { inner.ShowAchievementsUI(); }
    void ShowLeaderboardUI(const std::string& board) override { inner.ShowLeaderboardUI(board); }

    const std::vector<std::string>& Unlocked() const { return *unlocked; }   // in the order accepted
    int Steps() const { return *steps; }                                      // steps accepted

private:
    std::shared_ptr<std::vector<std::string>> unlocked = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<int> steps = std::make_shared<int>(0);
};

// Full-screen ads: each one shown, as it opens.
class StoryMobileAds : public Wrapping<engine::sdk::MobileAds> {
public:
    using Wrapping::Wrapping;

    void Initialize(std::function<void(std::optional<engine::sdk::InitializationStatus>)> done) override {
        inner.Initialize(std::move(done));
    }
    void SetTestDeviceIds(std::vector<std::string> ids) override { inner.SetTestDeviceIds(std::move(ids)); }
    void SetRaiseAdEventsOnMainThread(bool on) override { inner.SetRaiseAdEventsOnMainThread(on); }
    void SetAppPauseWhileFullScreen(bool on) override { inner.SetAppPauseWhileFullScreen(on); }
    void Load(engine::sdk::AdFormat format, const std::string& unitId, engine::sdk::AdLoadCallback done) override;
    std::shared_ptr<engine::sdk::BannerView> CreateBannerView(const std::string& unitId, engine::sdk::AdSize size,
                                                              engine::sdk::AdPosition position) override {
        return inner.CreateBannerView(unitId, size, position);
    }
    void OpenAdInspector(std::function<void(std::optional<engine::sdk::AdError>)> done) override {
        inner.OpenAdInspector(std::move(done));
    }

};

// The consent platform's answer, each time it changes.
class StoryConsentPlatform : public Wrapping<engine::sdk::ConsentPlatform> {
public:
    using Wrapping::Wrapping;

    void Update(engine::sdk::ConsentCallback done) override;
    engine::sdk::ConsentStatus Status() const override { return inner.Status(); }
    bool CanRequestAds() const override { return inner.CanRequestAds(); }
    void LoadAndShowConsentFormIfRequired(engine::sdk::ConsentCallback done) override;
    void ShowPrivacyOptionsForm(engine::sdk::ConsentCallback done) override;

private:
    engine::sdk::ConsentCallback Telling(engine::sdk::ConsentCallback done);

    // The status last told, shared with the answers still to come.
    std::shared_ptr<std::optional<engine::sdk::ConsentStatus>> told = std::make_shared<std::optional<engine::sdk::ConsentStatus>>();
};

// The player's agreement to data use: the "NewUserStarted" progression the consent button sends.
class StoryProgressionAnalytics : public Wrapping<engine::sdk::ProgressionAnalytics> {
public:
    static constexpr const char* NEW_USER = "NewUserStarted";

    using Wrapping::Wrapping;

    void Initialize() override { inner.Initialize(); }
    void AddProgressionEvent(engine::sdk::ProgressionStatus status, const std::string& progression01,
                             const std::string& progression02 = {}) override;
};

}  // namespace hunt::app
