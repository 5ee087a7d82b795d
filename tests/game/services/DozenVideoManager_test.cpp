/*
 * Checks a chain of reward buttons of which one at a time can be tapped. DozenReward moves the
 * tappable button one on and stores the position in Prefs; a chain reads the position when it is
 * switched on, so a stored value has to be set before Chain is called.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/data/Prefs.h"
#include "engine/ui/Button.h"
#include "game/services/rewarded/DozenVideoManager.h"
#include "tests/support/UiWorld.h"

using namespace engine;
using hunt::DozenVideoManager;

namespace {

class DozenVideoTest : public ::testing::Test {
protected:
    // Built inactive and switched on last, so the manager finds its buttons in place when it is
    // first enabled.
    DozenVideoManager& Chain(int buttons) {
        auto& go = world.Rect("Chain", {0, 0}, {10, 10}, nullptr, false);
        auto& chain = go.AddComponent<DozenVideoManager>();
        for (int i = 0; i < buttons; ++i)
            chain.rewardedVideoButtons.emplace_back(&world.Widget<ui::Button>("Video", {0, 0}, {10, 10}));
        go.SetActive(true);
        return chain;
    }
    std::vector<bool> Tappable(const DozenVideoManager& chain) {
        std::vector<bool> out;
        for (auto& b : chain.rewardedVideoButtons) out.push_back(b->interactable);
        return out;
    }

    test::UiWorld world;
};

TEST_F(DozenVideoTest, OneButtonIsTappableAtATimeAndTheChainComesRoundAndIsSaved) {
    auto& chain = Chain(3);
    EXPECT_EQ(DozenVideoManager::Instance(), &chain);
    EXPECT_EQ(Tappable(chain), (std::vector<bool>{true, false, false}));
    chain.DozenReward();
    EXPECT_EQ(Tappable(chain), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Prefs::Current().GetInt(DozenVideoManager::kWatchedVideosKey), 1);
    chain.DozenReward();
    chain.DozenReward();
    // The third reward of three takes the position from 2 back to 0.
    EXPECT_EQ(Prefs::Current().GetInt(DozenVideoManager::kWatchedVideosKey), 0);
    EXPECT_EQ(Tappable(chain), (std::vector<bool>{true, false, false}));
}

TEST_F(DozenVideoTest, AStoredPositionPastTheChainStartsItAgain) {
    // Three buttons allow positions 0 to 2: 3 is just past the end, -2 below the start.
    for (int stored : {3, 7, -2}) {
        Prefs::Current().SetInt(DozenVideoManager::kWatchedVideosKey, stored);
        auto& chain = Chain(3);
        EXPECT_EQ(Tappable(chain), (std::vector<bool>{true, false, false})) << stored;
        chain.DozenReward();
        EXPECT_EQ(Prefs::Current().GetInt(DozenVideoManager::kWatchedVideosKey), 1) << stored;
        // Removed before the next round, so that its chain does not meet an older instance.
        Destroy(&chain.gameObject());
        world.Step();
    }
}

TEST_F(DozenVideoTest, AnEmptyChainDoesNothing) {
    // With no buttons there is no length to wrap by, so the stored 2 stays.
    Prefs::Current().SetInt(DozenVideoManager::kWatchedVideosKey, 2);
    auto& chain = Chain(0);
    chain.DozenReward();
    EXPECT_EQ(Prefs::Current().GetInt(DozenVideoManager::kWatchedVideosKey), 2);
}

}  // namespace
