/*
 * Turns the promoted games' weights into running sums and picks a game by comparing one random
 * draw with them. Awake sets up the draws and claims the store; Start lets only the instance that
 * holds the claim wait for the remote values and the pictures' addresses before it weighs the
 * list. GetRandomAd relies on the sums that AccumulatedWeights last stored, so a changed weight
 * counts only after another weighing.
 */
#include "game/services/offlineads/OfflineAdDealer.h"

#include <chrono>
#include <cmath>
#include <random>

#include "game/services/general/LongLivedStore.h"
#include "game/services/remoteconfig/RemoteSetup.h"

namespace hunt {

float CountedWeight(float promotionFrequency) {
    // A single NaN or negative weight would otherwise spoil the running sums of the games after
    // it.
    return std::isfinite(promotionFrequency) && promotionFrequency > 0 ? promotionFrequency : 0.f;
}

std::function<double()> ClockSeededDraws() {
    auto seed = static_cast<std::mt19937_64::result_type>(std::chrono::steady_clock::now().time_since_epoch().count());
    return [engine = std::mt19937_64(seed)]() mutable { return std::uniform_real_distribution<double>(0, 1)(engine); };
}

double NextDraw(const std::function<double()>& rand) {
    const double r = rand ? rand() : 0.0;
    // NaN fails both comparisons and so becomes 0 too.
    return r >= 0 && r < 1 ? r : 0.0;
}

void OfflineAdDealer::Awake() {
    rand = ClockSeededDraws();
    ClaimStoreInstance(instance, *this);
}

void OfflineAdDealer::Start() {
    if (instance.Get() == this) StartCoroutine(WaitForAdsThenWeigh());
}

engine::Routine OfflineAdDealer::WaitForAdsThenWeigh() {
    co_await engine::WaitUntil([] { return RemoteSetup::isValuesFetched; });
    // One game or picture at a time, as the list is ordered; the list may be replaced meanwhile.
    for (size_t game = 0; game < cross_Promotion_Data.size(); ++game)
        for (size_t ad = 0; game < cross_Promotion_Data.size() && ad < cross_Promotion_Data[game].GameAdsData.size(); ++ad)
            co_await engine::WaitUntil([this, game, ad] {
                // The sizes are tested again at each poll, before the indexing, because a list
                // shortened during the wait would otherwise be read past its end.
                return game >= cross_Promotion_Data.size() || ad >= cross_Promotion_Data[game].GameAdsData.size() ||
                       !cross_Promotion_Data[game].GameAdsData[ad].downloadingAddress.empty();
            });
    AccumulatedWeights();
}

void OfflineAdDealer::AccumulatedWeights() {
    // Starts from 0 so that a second weighing does not add to the first.
    accumulatedFrequency = 0;
    for (auto& game : cross_Promotion_Data) {
        accumulatedFrequency += CountedWeight(game.promotionFrequency);
        game.accumulatedChance = accumulatedFrequency;
    }
}

int OfflineAdDealer::GetRandomAd() {
    if (cross_Promotion_Data.empty()) return kNoAd;
    // Weights 1, 0 and 3 give the sums 1, 1 and 4: a draw of 0.5 makes the target 2 and picks
    // index 2, a draw of 0.2 makes it 0.8 and picks index 0.
    const double target = NextDraw(rand) * static_cast<double>(accumulatedFrequency);
    for (size_t i = 0; i < cross_Promotion_Data.size(); ++i)
        if (cross_Promotion_Data[i].accumulatedChance >= target) return static_cast<int>(i);
    return 0;
}

}  // namespace hunt
