/*
 * Stands in for the ads service in tests by storing each request with its callback instead of
 * acting on it. The game calls the service as usual; the test then reads the public lists and
 * flags, and answers a waiting initialisation or load through the Complete methods, which run the
 * stored callback inside the call. The ads and banners handed out work the same way: they record
 * what the game did, and the test raises their events by hand.
 */
#pragma once
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/sdk/MobileAds.h"

namespace engine::sdk {

// Ads for tests: notes every call and answers only when the test says how, at once.
class RecordingMobileAds : public InstalledWhileAlive<MobileAds> {
public:
    // A full-screen ad the test drives: shown or not, then rewarded, paid, closed or failed.
    class Ad : public FullScreenAd {
    public:
        Ad(AdFormat format, std::string unitId) : format(format), unitId(std::move(unitId)) {}
        AdFormat Format() const override { return format; }
        // Show changes neither flag, so an ad stays showable until the test clears `canShow` or
        // the ad is destroyed.
        bool CanShowAd() const override { return canShow && !destroyed; }
        void Show(std::function<void(const Reward&)> onReward) override {
            // Counted before the throw, so a failed attempt still appears in `shows`; the reward
            // callback of an earlier show then stays in place.
            ++shows;
            if (throwOnShow) throw std::runtime_error("the ad failed to show");
            this->onReward = std::move(onReward);
        }
        void Destroy() override { destroyed = true; }
        std::string ResponseInfo() const override { return "recorded response"; }

        // The player earns the reward of the last show; false when it asked for none.
        bool EarnReward(Reward reward = {10, "coins"}) {
            if (!onReward) return false;
            // The callback is kept after the call, so each further EarnReward grants again until
            // another Show replaces it.
            onReward(reward);
            return true;
        }
        void Close() { Raise(events.onClosed); }
        void Open() { Raise(events.onOpened); }
        void FailToShow(std::string message) {
            if (events.onFailedToShow) events.onFailedToShow({std::move(message)});
        }
        void Pay(AdValue value) {
            if (events.onPaid) events.onPaid(value);
        }

        const AdFormat format;
        const std::string unitId;
        bool canShow = true;
        bool destroyed = false;
        bool throwOnShow = false;   // a broken service's show
        int shows = 0;
        std::function<void(const Reward&)> onReward;

    private:
        static void Raise(const std::function<void()>& handler) {
            if (handler) handler();
        }
    };

    class Banner : public BannerView {
    public:
        Banner(std::string unitId, AdSize size, AdPosition position)
            : unitId(std::move(unitId)), size(size), position(position) {}
        void Load() override { ++loads; }
        void Show() override { visible = true; }
        void Hide() override { visible = false; }
        void Destroy() override {
            destroyed = true;
            visible = false;
        }
        void SetPosition(AdPosition at) override { position = at; }
        void SetPosition(int x, int y) override { point = {x, y}; }
        std::string ResponseInfo() const override { return "recorded banner response"; }

        void CompleteLoad() {
            if (onLoaded) onLoaded();
        }
        void FailLoad(std::string message) {
            if (onLoadFailed) onLoadFailed({std::move(message)});
        }

        const std::string unitId;
        const AdSize size;
        AdPosition position;
        // Empty until the game places the banner by coordinates. Each SetPosition overload writes
        // only its own field, so a later AdPosition leaves the point as it was.
        std::optional<std::pair<int, int>> point;
        int loads = 0;
        bool visible = false, destroyed = false;
    };

    struct PendingLoad {
        AdFormat format;
        std::string unitId;
        AdLoadCallback done;
    };

    void Initialize(std::function<void(std::optional<InitializationStatus>)> done) override {
        initializations.push_back(std::move(done));
    }
    void SetTestDeviceIds(std::vector<std::string> ids) override { testDeviceIds = std::move(ids); }
    void SetRaiseAdEventsOnMainThread(bool on) override { eventsOnMainThread = on; }
    void SetAppPauseWhileFullScreen(bool on) override { pauseWhileFullScreen = on; }
    void Load(AdFormat format, const std::string& unitId, AdLoadCallback done) override {
        loads.push_back({format, unitId, std::move(done)});
    }
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override {
        auto view = std::make_shared<Banner>(unitId, size, position);
        // The list shares ownership with the game, so a test can still inspect a banner after the
        // game has let it go.
        banners.push_back(view);
        return view;
    }
    void OpenAdInspector(std::function<void(std::optional<AdError>)> done) override { inspectors.push_back(std::move(done)); }

    // Answers the oldest initialisation still waiting; none means the start failed.
    bool CompleteInitialize(std::optional<InitializationStatus> status) {
        if (initializations.empty()) return false;
        // Taken out of the list before it runs, because the callback may call Initialize again;
        // that push could reallocate the vector and move a function that is still executing.
        auto done = std::move(initializations.front());
        initializations.erase(initializations.begin());
        if (done) done(std::move(status));
        return true;
    }

    enum class Outcome { Loaded, Failed, Neither };
    // Answers the oldest waiting load of `format`; the ad it made, when it made one.
    std::shared_ptr<Ad> CompleteLoad(AdFormat format, Outcome outcome = Outcome::Loaded, std::string error = "No fill.") {
        for (size_t i = 0; i < loads.size(); ++i) {
            // Other formats keep their place in the queue. With Interstitial, Rewarded, Rewarded
            // waiting, completing Rewarded removes index 1 and leaves Interstitial, Rewarded.
            if (loads[i].format != format) continue;
            PendingLoad load = std::move(loads[i]);
            loads.erase(loads.begin() + static_cast<std::ptrdiff_t>(i));
            std::shared_ptr<Ad> ad;
            if (outcome == Outcome::Loaded) ad = std::make_shared<Ad>(format, load.unitId);
            std::optional<AdError> failure;
            if (outcome == Outcome::Failed) failure = AdError{std::move(error)};
            // Loaded passes an ad and no error, Failed a null ad with the error, and Neither
            // leaves both empty. The ad is passed as a copy of the pointer, so the test gets it
            // even if the callback discards its own.
            if (load.done) load.done(ad, failure);
            return ad;
        }
        // Null also comes back for Failed and Neither, so a test that must tell these from an
        // empty queue checks Waiting first.
        return nullptr;
    }
    // Loads of `format` still waiting for their answer.
    size_t Waiting(AdFormat format) const {
        size_t n = 0;
        for (auto& l : loads) n += l.format == format;
        return n;
    }

    std::vector<std::function<void(std::optional<InitializationStatus>)>> initializations;
    std::vector<PendingLoad> loads;
    std::vector<std::shared_ptr<Banner>> banners;
    // No helper answers these; a test calls the stored callbacks itself.
    std::vector<std::function<void(std::optional<AdError>)>> inspectors;
    std::vector<std::string> testDeviceIds;
    bool eventsOnMainThread = false;
    bool pauseWhileFullScreen = false;
};

}  // namespace engine::sdk
