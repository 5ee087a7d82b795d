/*
 * Tests the weighted draw of a cross-promotion game. Weights are first turned into running sums,
 * then a number from 0 to 1 is scaled by their total and the first game whose sum reaches it is
 * picked. The sums must therefore be rebuilt after the list changes, either by a direct call, by
 * the dealer's own wait for texts and picture addresses, or by applying remote texts.
 */
#include "game/services/offlineads/OfflineAdDealer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>

#include "tests/support/RemoteWorld.h"

namespace {

using hunt::OfflineAdDealer;

// Replaces the dealer's game list and its random source, so that a pick depends on nothing but the
// numbers in the test.
class CrossPromotionPick : public ::testing::Test {
protected:
    // Only fills the list. The running sums stay as they were until AccumulatedWeights is called
    // or the dealer weighs by itself.
    void Weights(std::vector<float> weights) {
        dealer().cross_Promotion_Data.clear();
        for (float w : weights) {
            hunt::Game_Cross_Promotion_Data game;
            game.promotionFrequency = w;
            dealer().cross_Promotion_Data.push_back(game);
        }
    }
    int Pick(double r) {
        dealer().rand = [r] { return r; };
        return dealer().GetRandomAd();
    }
    OfflineAdDealer& dealer() { return world.dealer(); }
    test::RemoteWorld world;
};

TEST_F(CrossPromotionPick, WeightsOneThreeZeroGiveRunningSumsAndDraws) {
    Weights({1, 3, 0});
    dealer().AccumulatedWeights();
    EXPECT_EQ(dealer().accumulatedFrequency, 4.f);
    std::vector<double> chances;
    for (auto& g : dealer().cross_Promotion_Data) chances.push_back(g.accumulatedChance);
    EXPECT_EQ(chances, (std::vector<double>{1, 4, 4}));
    struct Case {
        double r;
        int game;
    };
    // The total is 4, so 0.25 scales to exactly 1 and still belongs to game 0: the upper bound is
    // inclusive. 0.5 scales to 2 and 0.999 to 3.996, both within game 1. Game 2 has weight zero
    // and adds no range of its own.
    for (auto c : {Case{0.2, 0}, Case{0.25, 0}, Case{0.5, 1}, Case{0.999, 1}, Case{0.0, 0}}) EXPECT_EQ(Pick(c.r), c.game) << c.r;
}

TEST_F(CrossPromotionPick, WeightsThatAreNotPositiveNumbersCountAsZero) {
    const float inf = std::numeric_limits<float>::infinity();
    // Two weights of 2 remain, giving sums 0, 0, 2, 2, 2, 4. A draw of 0.1 scales to 0.4 and lands
    // on index 2, while 0.75 scales to 3 and lands on index 5.
    Weights({-5, std::nanf(""), 2, inf, -inf, 2});
    dealer().AccumulatedWeights();
    EXPECT_EQ(dealer().accumulatedFrequency, 4.f);
    EXPECT_EQ(Pick(0.1), 2);
    EXPECT_EQ(Pick(0.75), 5);
    Weights({0, 0, 0});
    dealer().AccumulatedWeights();
    // With a total of zero any valid draw scales to 0, which the first game's sum of 0 already
    // reaches.
    EXPECT_EQ(Pick(0.7), 0);
}

TEST_F(CrossPromotionPick, NoGamesGiveNoAdAndABadDrawPicksAsZero) {
    Weights({});
    dealer().AccumulatedWeights();
    EXPECT_EQ(Pick(0.5), OfflineAdDealer::kNoAd);
    Weights({1, 1});
    dealer().AccumulatedWeights();
    EXPECT_EQ(Pick(std::nan("")), 0);
    EXPECT_EQ(Pick(7.0), 0);
    // An empty random source must not be called; the result is the same as for a draw of zero.
    dealer().rand = nullptr;
    EXPECT_EQ(dealer().GetRandomAd(), 0);
}

TEST_F(CrossPromotionPick, WeighsOnceTheTextsAreAppliedAndEveryPictureHasAnAddress) {
    Weights({1, 3});
    // One picture without an address is enough to hold back the weighing of the whole list.
    dealer().cross_Promotion_Data[1].GameAdsData.resize(1);
    world.StepFrames(3);
    EXPECT_EQ(dealer().accumulatedFrequency, 0.f);   // waiting for the remote texts
    hunt::RemoteSetup::isValuesFetched = true;
    world.StepFrames(3);
    EXPECT_EQ(dealer().accumulatedFrequency, 0.f);   // waiting for the picture's address
    dealer().cross_Promotion_Data[1].GameAdsData[0].downloadingAddress = "https://example.invalid/a.png";
    world.StepFrames(2);
    EXPECT_EQ(dealer().accumulatedFrequency, 4.f);
    EXPECT_EQ(dealer().cross_Promotion_Data[1].accumulatedChance, 4.0);
}

TEST_F(CrossPromotionPick, ApplyingTheTextsAgainReweighs) {
    hunt::RemoteSetupService::LoadData({test::RemoteWorld::Entry(hunt::RemoteData::OfflineAdsData, "promo",
                                                                 R"({"cross_Promotion_Data": [{"promotionFrequency": 2}]})")});
    // No frame is stepped here: the sums are already rebuilt when LoadData returns.
    EXPECT_EQ(dealer().accumulatedFrequency, 2.f);
    hunt::RemoteSetupService::LoadData({test::RemoteWorld::Entry(hunt::RemoteData::OfflineAdsData, "promo",
                                                                 R"({"cross_Promotion_Data": [{"promotionFrequency": 1}, {"promotionFrequency": 5}]})")});
    // The second text replaces the list, so the total is 1 + 5 = 6 and not 8. The draw of 0.5 then
    // scales to 3, which is past the first sum of 1.
    EXPECT_EQ(dealer().accumulatedFrequency, 6.f);
    EXPECT_EQ(Pick(0.5), 1);
}

}  // namespace
