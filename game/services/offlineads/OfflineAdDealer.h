#pragma once
#include <functional>
#include <random>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/services/offlineads/CrossPromotionData.h"

namespace hunt {

// The cross-promotion store: the promoted games, weighted, and a random pick among them.
class OfflineAdDealer : public engine::Behaviour {
    ENGINE_TYPE(OfflineAdDealer, engine::Behaviour)
public:
    static OfflineAdDealer* Instance() { return instance.Get(); }

    // What GetRandomAd gives when there is no game to pick.
    static constexpr int kNoAd = -1;

    float accumulatedFrequency = 0;
    float corssPrmotionFrequencyOnFail = 0;
    std::vector<Game_Cross_Promotion_Data> cross_Promotion_Data;

    // The index of a game picked with a chance proportional to its weight; kNoAd for no games.
    int GetRandomAd();
    // Recomputes the total and every game's running sum.
    void AccumulatedWeights();

    // The draws in [0, 1) that GetRandomAd uses; tests script them.
    std::function<double()> rand;

    static void Describe(engine::FieldTable<OfflineAdDealer>& t) {
        t.Field("accumulatedFrequency", &OfflineAdDealer::accumulatedFrequency);
        t.Field("corssPrmotionFrequencyOnFail", &OfflineAdDealer::corssPrmotionFrequencyOnFail);
        t.Field("cross_Promotion_Data", &OfflineAdDealer::cross_Promotion_Data);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine WaitForAdsThenWeigh();
    static inline engine::Ref<OfflineAdDealer> instance;
};

}  // namespace hunt
