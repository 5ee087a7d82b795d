/*
 * Passes the game's service calls on to the wrapped services and tells the story of unlocks,
 * opened ads, consent changes and data-use agreement. Most news is known only when a service
 * answers, so the game's callback is wrapped in one that records or tells first and then calls the
 * original. Such callbacks may run after the wrapper is gone, so they hold shared pointers to the
 * teller and the tallies.
 */
#include "app/StorySeams.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace hunt::app {
namespace {

using engine::sdk::AdFormat;
using engine::sdk::FullScreenAd;

// A lower bound: 99.9 is passed on as plain progress, while 100 or more is treated as an unlock.
constexpr double kUnlockedProgress = 100;

// The function inside the shared pointer is emptied when the wrapper ends, and calling an empty
// std::function throws, so it is tested at each telling.
void TellIf(const std::shared_ptr<Tell>& tell, const std::string& line) {
    if (*tell) (*tell)(line);
}

// A loaded full-screen ad as the game holds it: the game's handlers go to the ad it wraps when it
// is shown, with its opening told first.
class StoryAd : public FullScreenAd {
public:
    StoryAd(std::shared_ptr<FullScreenAd> inner, std::shared_ptr<Tell> tell) : inner(std::move(inner)), tell(std::move(tell)) {}

    AdFormat Format() const override { return inner->Format(); }
    bool CanShowAd() const override { return inner->CanShowAd(); }
    void Show(std::function<void(const engine::sdk::Reward&)> onReward) override {
        // The handlers are copied at this moment: those the game sets between loading and showing
        // reach the inner ad, those set on this object later do not.
        inner->events = events;
        // The format and the game's own handler are captured by value, so the opening can be told
        // without this object.
        inner->events.onOpened = [tell = tell, format = inner->Format(), opened = events.onOpened] {
            TellIf(tell, fmt::format("ad shown: {}", engine::sdk::AdFormatName(format)));
            if (opened) opened();
        };
        inner->Show(std::move(onReward));
    }
    void Destroy() override { inner->Destroy(); }
    std::string ResponseInfo() const override { return inner->ResponseInfo(); }

private:
    std::shared_ptr<FullScreenAd> inner;
    std::shared_ptr<Tell> tell;
};

}  // namespace

void StoryGameServices::ReportProgress(const std::string& achievement, double progress, Result done) {
    if (progress < kUnlockedProgress) {
        inner.ReportProgress(achievement, progress, std::move(done));
        return;
    }
    // The list is captured as a shared pointer, not through `this`, so a late answer still has
    // somewhere to write. A refused report adds nothing, and a later accepted one can still
    // unlock.
    inner.ReportProgress(achievement, progress, [tell = tell, unlocked = unlocked, achievement, done = std::move(done)](bool result) {
        // The game reports a kind's first kill at every kill: only the first acceptance unlocks.
        if (result && std::find(unlocked->begin(), unlocked->end(), achievement) == unlocked->end()) {
            unlocked->push_back(achievement);
            TellIf(tell, fmt::format("achievement unlocked: {}", achievement));
        }
        // The game may pass no callback; it is called after the list is updated, so it already
        // sees the new unlock.
        if (done) done(result);
    });
}

void StoryGameServices::IncrementAchievement(const std::string& achievement, int count, Result done) {
    inner.IncrementAchievement(achievement, count, [steps = steps, count, done = std::move(done)](bool result) {
        // Steps count only once accepted: 3 accepted and then 2 refused leave a total of 3.
        if (result && count > 0) *steps += count;
        if (done) done(result);
    });
}

void StoryMobileAds::Load(AdFormat format, const std::string& unitId, engine::sdk::AdLoadCallback done) {
    inner.Load(format, unitId, [tell = tell, done = std::move(done)](std::shared_ptr<FullScreenAd> ad, std::optional<engine::sdk::AdError> error) {
        // A failed load has no ad, and the null goes through unwrapped so that the game still sees
        // the failure along with its error.
        if (ad) ad = std::make_shared<StoryAd>(std::move(ad), tell);
        if (done) done(std::move(ad), std::move(error));
    });
}

// Shared by the three consent calls, since each can change the status. `told` starts empty, so the
// first answer without an error is told whatever it is; after that, only a different status is.
// The game's callback runs in every case, errors included.
engine::sdk::ConsentCallback StoryConsentPlatform::Telling(engine::sdk::ConsentCallback done) {
    return [this, tell = tell, told = told, done = std::move(done)](std::optional<std::string> error) {
        // The platform is read only while the story lasts: after it, `this` may be gone.
        if (!error && *tell) {
            const auto status = inner.Status();
            if (*told != status) {
                *told = status;
                (*tell)(fmt::format("consent: ads consent {}", engine::sdk::ConsentStatusName(status)));
            }
        }
        if (done) done(std::move(error));
    };
}

void StoryConsentPlatform::Update(engine::sdk::ConsentCallback done) { inner.Update(Telling(std::move(done))); }

void StoryConsentPlatform::LoadAndShowConsentFormIfRequired(engine::sdk::ConsentCallback done) {
    inner.LoadAndShowConsentFormIfRequired(Telling(std::move(done)));
}

void StoryConsentPlatform::ShowPrivacyOptionsForm(engine::sdk::ConsentCallback done) {
    inner.ShowPrivacyOptionsForm(Telling(std::move(done)));
}

void StoryProgressionAnalytics::AddProgressionEvent(engine::sdk::ProgressionStatus status, const std::string& progression01,
                                                    const std::string& progression02) {
    // The consent button sends the event twice, start then complete: one moment.
    if (progression01 == NEW_USER && status == engine::sdk::ProgressionStatus::Start)
        TellIf(tell, "consent: data use agreed");
    // Both events are forwarded, whether or not a line was told.
    inner.AddProgressionEvent(status, progression01, progression02);
}

}  // namespace hunt::app
