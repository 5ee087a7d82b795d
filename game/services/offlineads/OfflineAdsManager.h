#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Routine.h"
#include "game/services/offlineads/CrossPromotionData.h"
#include "game/services/offlineads/OfflineAdOnOffController.h"

namespace hunt {

// A cross-promotion panel: each time it is enabled it draws a promoted game for every slot below
// it, lets the slots show their pictures, and shortly after hides the slots with nothing to show.
class OfflineAdsManager : public engine::Behaviour {
    ENGINE_TYPE(OfflineAdsManager, engine::Behaviour)
public:
    // Set in the scene; when empty, every slot on this object and below it, inactive ones included.
    std::vector<engine::Ref<OfflineAdOnOffController>> offlineAdsShowManager;
    // The games drawn for the slots, in slot order.
    std::vector<Game_Cross_Promotion_Data> cross_Promoted_Games;
    // Draws in [0, 1) for GetRandomAd; tests script them.
    std::function<double()> rand;

    // The index of a game of `list` picked by weight; the picked game's running sum is set to 0.
    // 0 when none qualifies.
    int GetRandomAd(std::vector<Game_Cross_Promotion_Data>& list);

    static void Describe(engine::FieldTable<OfflineAdsManager>& t) {
        t.Field("offlineAdsShowManager", &OfflineAdsManager::offlineAdsShowManager);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ShowOrHideSlots();
    void HideSlots();
    engine::Routine check;
};

}  // namespace hunt
