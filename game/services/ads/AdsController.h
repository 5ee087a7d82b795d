#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "game/services/general/AdsDataManager.h"

namespace hunt {

// The front through which a scene asks for an interstitial at one of its moments (level loading,
// fail, complete, pause, exit). It applies the ads-off flag, a cooldown of 2 real seconds after each
// interstitial, the moment's switch, the memory floor and the moment's priority array; it also
// hides every banner at once. One per scene that asks for ads; it is not kept across scene loads.
class AdsController : public engine::Behaviour {
    ENGINE_TYPE(AdsController, engine::Behaviour)
public:
    static constexpr float kCooldownSeconds = 2;
    // The preferences key whose non-zero value switches banners and interstitials off.
    static constexpr const char* kAdsOffKey = "Ads";
    static bool AdsOff();

    // The live controller, or none.
    static AdsController* Instance() { return instance.Get(); }

    bool interstitial_Safety_Check = false;   // an interstitial was shown and the cooldown runs

    void ShowLevelLoadingAds();
    void ShowFailAds();
    void ShowCompleteAds();   // the hunt asks for it on every pick-up
    void ShowPauseAds();
    void ShowExitAds();
    // Hides every banner and backdrop and clears the showing flags.
    void HideAllBanners();

    static void Describe(engine::FieldTable<AdsController>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using Switch = bool AdsDataManager::*;
    using Priorities = std::vector<AdsPriority> AdsDataManager::*;
    void Show(Priorities priorities, Switch on);
    void ShowInterstital(Priorities priorities, Switch on);
    engine::Routine Cooldown();

    static inline engine::Ref<AdsController> instance;
};

}  // namespace hunt
