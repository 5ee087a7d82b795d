#pragma once
// The components a scene puts on its panels and overlays to ask for ads at their moments.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/sdk/MobileAds.h"
#include "game/services/ads/BannerTransformer.h"

namespace hunt {

enum class PanelType { Exit = 0, Fail = 1, Pause = 2, Complete = 3, Level_Loading = 4, Splash_Loading = 5 };

// Asks for the interstitial of its panel's moment when the panel is enabled or disabled.
class PanelAdsController : public engine::Behaviour {
    ENGINE_TYPE(PanelAdsController, engine::Behaviour)
public:
    PanelType panelType = PanelType::Pause;
    ShowStatus showStatus = ShowStatus::OnEnable;   // OnEnable or OnDisable

    static void Describe(engine::FieldTable<PanelAdsController>& t) {
        t.Field("panelType", &PanelAdsController::panelType).Field("showStatus", &PanelAdsController::showStatus);
    }

protected:
    void OnEnable() override {
        if (showStatus == ShowStatus::OnEnable) Ask();
    }
    void OnDisable() override {
        if (showStatus == ShowStatus::OnDisable) Ask();
    }

private:
    void Ask();
};

enum class GameState { Running = 0, Paused = 1, Failed = 2, Completed = 3, Loading = 4, Revival = 5 };

// Maps a game state to its banners, its interstitial and its level event; for scene events.
class GameStatesAdsController : public engine::Behaviour {
    ENGINE_TYPE(GameStatesAdsController, engine::Behaviour)
public:
    static GameStatesAdsController* Instance() { return instance.Get(); }

    std::vector<BannerData> gameRunningBanners, panelBanners;
    engine::Ref<BannerTransformer> bannerTransformer;

    void ShowAds_RespectiveToGameState(GameState state);
    // The mode name of the "Modes" value: Jungle for any value it does not know.
    static const char* ModeName(int mode);

    static void Describe(engine::FieldTable<GameStatesAdsController>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<GameStatesAdsController> instance;
};

// Put on an overlay: while it is up the game, its sound and the banners are held; when it closes
// the time scale, the sound and the banner it found come back as they were.
class AdStopGame : public engine::Behaviour {
    ENGINE_TYPE(AdStopGame, engine::Behaviour)
public:
    std::weak_ptr<engine::sdk::BannerView> currentBanner;   // none: no banner was up

    static void Describe(engine::FieldTable<AdStopGame>&) {}

protected:
    void Start() override;
    void OnDisable() override;

private:
    bool paused = false;   // this overlay holds the game
    float timeScale = 1;   // what it found
    bool soundPaused = false;
};

}  // namespace hunt
