/*
 * Plays the part of an ad service without a network by posting callbacks to a queue. The service
 * owns one Core with the settings, the count of shown ads and the queue; ads and banners refer to
 * it weakly and post their events there, so no handler runs inside the call that caused it. A
 * full-screen ad arrives through Load and is spent by its first Show, while a banner can be hidden
 * and shown again.
 */
#include "engine/sdk/LocalMobileAds.h"

#include <fmt/format.h>

#include "engine/core/Time.h"

namespace engine::sdk {

struct LocalMobileAds::Core {
    Settings settings;
    int shown = 0;
    MainThreadQueue queue;
};

namespace {

void Raise(const std::function<void()>& handler) {
    if (handler) handler();
}

}  // namespace

// Must be owned by a shared_ptr, because Show calls shared_from_this. The weak link to Core also
// avoids a cycle: Core's queue holds a loading ad until its callback runs.
class LocalMobileAds::Ad : public FullScreenAd, public std::enable_shared_from_this<Ad> {
public:
    Ad(AdFormat format, std::string unitId, std::weak_ptr<Core> core)
        : format(format), unitId(std::move(unitId)), core(std::move(core)) {}

    AdFormat Format() const override { return format; }
    bool CanShowAd() const override { return !used && !core.expired(); }
    std::string ResponseInfo() const override { return fmt::format("local {} ad for {}", AdFormatName(format), unitId); }
    void Destroy() override { used = true; }

    void Show(std::function<void(const Reward&)> onReward) override {
        auto c = core.lock();
        if (!c) return;
        std::weak_ptr<Ad> self = shared_from_this();
        if (used) {
            c->queue.Post([self] {
                if (auto ad = self.lock(); ad && ad->events.onFailedToShow)
                    ad->events.onFailedToShow({"The ad was already shown or destroyed."});
            });
            return;
        }
        // Set at once rather than in the posted callback, so a second Show before the next poll
        // already counts as a failure. Two calls in one frame raise Shown() by 1 and queue the
        // event run first, then onFailedToShow.
        used = true;
        ++c->shown;
        const bool rewarded = format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
        // The events come in a real ad's order at the next poll: opened, impression, paid, reward,
        // closed. An ad the game let go raises nothing.
        c->queue.Post([self, rewarded, onReward = std::move(onReward), value = c->settings.value,
                       reward = c->settings.reward] {
            // This strong pointer is held through all the handlers, so one of them may drop the
            // game's last reference without freeing the ad while later handlers still need it.
            auto ad = self.lock();
            if (!ad) return;
            Raise(ad->events.onOpened);
            Raise(ad->events.onImpression);
            if (ad->events.onPaid) ad->events.onPaid(value);
            if (rewarded && onReward) onReward(reward);
            Raise(ad->events.onClosed);
        });
    }

private:
    AdFormat format;
    std::string unitId;
    std::weak_ptr<Core> core;
    bool used = false;
};

class LocalMobileAds::Banner : public BannerView, public std::enable_shared_from_this<Banner> {
public:
    Banner(std::string unitId, std::weak_ptr<Core> core) : unitId(std::move(unitId)), core(std::move(core)) {}

    void Load() override {
        auto c = core.lock();
        if (!c || destroyed) return;
        std::weak_ptr<Banner> self = shared_from_this();
        // With the default delay of 2.0, a load at 10.0 is answered by the first poll at or after
        // 12.0. The view may be destroyed during that wait, so the callback checks again.
        c->queue.PostAt(Time::unscaledTimeAsDouble() + c->settings.loadDelay, [self] {
            auto view = self.lock();
            if (!view || view->destroyed) return;
            view->loaded = true;
            Raise(view->onLoaded);
        });
    }
    void Show() override {
        // A second Show without a Hide in between stops here, so one appearance posts at most one
        // impression.
        if (destroyed || visible) return;
        visible = true;
        auto c = core.lock();
        if (!c || !loaded) return;
        std::weak_ptr<Banner> self = shared_from_this();
        c->queue.Post([self] {
            if (auto view = self.lock()) Raise(view->events.onImpression);
        });
    }
    void Hide() override { visible = false; }
    void Destroy() override {
        destroyed = true;
        visible = false;
    }
    void SetPosition(AdPosition) override {}
    void SetPosition(int, int) override {}
    std::string ResponseInfo() const override { return fmt::format("local banner for {}", unitId); }

private:
    std::string unitId;
    std::weak_ptr<Core> core;
    bool loaded = false, visible = false, destroyed = false;
};

LocalMobileAds::LocalMobileAds() : LocalMobileAds(Settings{}) {}
LocalMobileAds::LocalMobileAds(Settings settings) : core(std::make_shared<Core>()) { core->settings = std::move(settings); }
LocalMobileAds::~LocalMobileAds() = default;

int LocalMobileAds::Shown() const { return core->shown; }

void LocalMobileAds::Initialize(std::function<void(std::optional<InitializationStatus>)> done) {
    core->queue.Post([done = std::move(done)] {
        if (done) done(InitializationStatus{{{"LocalAds", "Ready"}}});
    });
}

void LocalMobileAds::Load(AdFormat format, const std::string& unitId, AdLoadCallback done) {
    auto ad = std::make_shared<Ad>(format, unitId, core);
    // The closure owns the ad while the load waits; after it has run, the ad lives on only if the
    // callback kept it.
    core->queue.PostAt(Time::unscaledTimeAsDouble() + core->settings.loadDelay, [ad, done = std::move(done)] {
        if (done) done(ad, std::nullopt);
    });
}

std::shared_ptr<BannerView> LocalMobileAds::CreateBannerView(const std::string& unitId, AdSize, AdPosition) {
    return std::make_shared<Banner>(unitId, core);
}

void LocalMobileAds::OpenAdInspector(std::function<void(std::optional<AdError>)> done) {
    core->queue.Post([done = std::move(done)] {
        if (done) done(AdError{"The ad inspector needs the network; none is used here."});
    });
}

}  // namespace engine::sdk
