/*
 * Deals promoted games to a panel's slots at each enable. OnEnable gathers the slots, draws a game
 * for each through the dealer, copies it in and lets the slot fill itself. ShowOrHideSlots follows
 * after a short delay and sets each slot's object active or not by its raw image. OnDisable
 * empties the drawn games, so that the next enable lines them up with the slots from index 0
 * again.
 */
#include "game/services/offlineads/OfflineAdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/services/offlineads/OfflineAdDealer.h"

namespace hunt {
namespace {

constexpr float kCheckDelaySeconds = 0.1f;

}  // namespace

void OfflineAdsManager::Awake() { rand = ClockSeededDraws(); }

void OfflineAdsManager::OnEnable() {
    if (offlineAdsShowManager.empty())
        for (auto* slot : GetComponentsInChildren<OfflineAdOnOffController>(true)) offlineAdsShowManager.emplace_back(slot);
    auto* dealer = OfflineAdDealer::Instance();
    if (!dealer || dealer->cross_Promotion_Data.empty()) {
        // Nothing to promote: no slot shows a picture it was never given.
        if (!offlineAdsShowManager.empty()) HideSlots();
        return;
    }
    const auto& games = dealer->cross_Promotion_Data;
    for (size_t i = 0; i < offlineAdsShowManager.size(); ++i) {
        const int picked = dealer->GetRandomAd();
        // Turns kNoAd or an index beyond the list into 0, which is valid because the list was
        // found non-empty above.
        const size_t index = picked >= 0 && static_cast<size_t>(picked) < games.size() ? static_cast<size_t>(picked) : 0;
        // The draws are independent, so two slots can get the same game.
        cross_Promoted_Games.push_back(games[index]);
    }
    // By index: a slot that filled itself may not change the list under the walk.
    const size_t slots = offlineAdsShowManager.size();
    for (size_t i = 0; i < slots && i < offlineAdsShowManager.size() && i < cross_Promoted_Games.size(); ++i)
        if (auto* slot = offlineAdsShowManager[i].Get()) {
            // The game goes in first because ApplyAds reads it.
            slot->cross_Pormoted_Game = cross_Promoted_Games[i];
            slot->ApplyAds();
        }
    // Drops a check left from an earlier enable, so that only the new one acts on the slots.
    if (check.Valid()) StopCoroutine(check);
    check = StartCoroutine(ShowOrHideSlots());
}

void OfflineAdsManager::OnDisable() { cross_Promoted_Games.clear(); }

engine::Routine OfflineAdsManager::ShowOrHideSlots() {
    co_await engine::WaitRealSeconds(kCheckDelaySeconds);
    for (size_t i = 0; i < offlineAdsShowManager.size(); ++i) {
        auto* slot = offlineAdsShowManager[i].Get();
        if (!slot) continue;
        auto* image = slot->gameObject().GetComponent<engine::ui::RawImage>();
        // Works both ways: a slot hidden by an earlier check comes back once its image is enabled.
        // A slot without a raw image is hidden.
        slot->gameObject().SetActive(image && image->enabled());
    }
}

void OfflineAdsManager::HideSlots() {
    // A check still waiting could switch slots back on after they are hidden here.
    if (check.Valid()) StopCoroutine(check);
    for (size_t i = 0; i < offlineAdsShowManager.size(); ++i) {
        auto* slot = offlineAdsShowManager[i].Get();
        // The panel's own object stays: hiding it would switch the panel off inside its enable.
        if (slot && !transform().IsChildOf(slot->transform())) slot->gameObject().SetActive(false);
    }
}

int OfflineAdsManager::GetRandomAd(std::vector<Game_Cross_Promotion_Data>& list) {
    float total = 0;
    for (const auto& game : list) total += CountedWeight(game.promotionFrequency);
    // The total comes fresh from the weights, but the loop compares the sums stored in the list.
    // With sums 1 and 4 and a total of 4, a draw of 0.2 picks index 0 and sets its sum to 0; the
    // same draw then passes it over and picks index 1.
    const double target = NextDraw(rand) * static_cast<double>(total);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].accumulatedChance >= target) {
            list[i].accumulatedChance = 0;
            return static_cast<int>(i);
        }
    // An empty list ends here too, so the caller must check the size before using the index.
    return 0;
}

}  // namespace hunt
