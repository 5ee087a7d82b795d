/*
 * Checks how the shop opens its panel and how rewarded ads turn into money. An ad is requested
 * through the shop, the fake ads front then grants or closes it, and the amount lands in the live
 * wallet or, when there is none, in the saved preferences. The tests follow the money through both
 * routes, so the order in which shop, wallet and ads front are created or destroyed matters.
 */
#include <gtest/gtest.h>

#include "engine/data/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/interface/shop/ShopBehaviour.h"
#include "game/services/ads/AdsStarter.h"
#include "tests/support/AdsFront.h"
#include "tests/support/UiWorld.h"

using namespace engine;
using hunt::ShopBehaviour;

namespace {

class ShopTest : public ::testing::Test {
protected:
    // The panel starts inactive, so a test that finds it shown knows that the shop opened it. It
    // is also kept in the fixture, because the shop may be destroyed before the test ends.
    ShopBehaviour& MakeShop() {
        auto& panelObject = world.Rect("ShopPanel", {0, 0}, {300, 300}, nullptr, false);
        panelObject.AddComponent<ui::CanvasGroup>();
        panel = &panelObject.AddComponent<hunt::GUIGroup>();
        auto& shop = world.Rect("Shop", {0, 0}, {10, 10}).AddComponent<ShopBehaviour>();
        shop.gui = panel;
        return shop;
    }

    test::UiWorld world;
    hunt::GUIGroup* panel = nullptr;
};

TEST_F(ShopTest, ShowOpensTheNewestShopsPanelAndDoesNothingWithoutAShop) {
    ShopBehaviour::Show();   // no shop yet: nothing to open, nothing to fail
    auto& shop = MakeShop();
    EXPECT_EQ(ShopBehaviour::Instance(), &shop);
    ShopBehaviour::Show();
    EXPECT_TRUE(panel->IsShown());

    Destroy(&shop.gameObject());
    // Destruction completes during the step, so the instance is checked after it.
    world.Step();
    EXPECT_EQ(ShopBehaviour::Instance(), nullptr);
}

TEST_F(ShopTest, ARewardedAdPaysTheWalletOnlyWhenEarned) {
    test::AdsFront ads(world);
    auto& wallet = world.Rect("Wallet", {0, 0}, {10, 10}).AddComponent<hunt::PlayerMoney>();
    auto& shop = MakeShop();

    shop.ShowRewardedAd(500);
    EXPECT_EQ(wallet.Money(), 0);   // nothing before the reward
    ads.Close();                     // closed without its reward
    EXPECT_EQ(wallet.Money(), 0);
    shop.ShowRewardedAd(500);
    ASSERT_TRUE(ads.Grant());
    EXPECT_EQ(wallet.Money(), 500);
    // Both requests were really shown, the closed one as well as the granted one; the count is the
    // baseline for the refused request below.
    EXPECT_EQ(ads.Shows(), 2);

    ads.Ready(false);
    shop.ShowRewardedAd(500);
    EXPECT_TRUE(world.log.Contains(hunt::AdsStarter::kRewardedNotReady));
    EXPECT_EQ(ads.Shows(), 2);
    EXPECT_EQ(wallet.Money(), 500);
}

TEST_F(ShopTest, ARewardWithNoWalletAliveIsSavedForTheNextWalletAndUnreadableMoneyIsKept) {
    test::AdsFront ads(world);
    auto& shop = MakeShop();
    shop.ShowRewardedAd(500);
    Destroy(&shop.gameObject());
    world.Step();
    ASSERT_TRUE(ads.Grant());   // the shop is gone and no wallet was ever there
    // The reward of 500 and this payment of 250 are both made without a wallet, so they must add
    // up in the saved money: the next wallet starts with 750.
    hunt::ShopBehaviour::PayMoney(250);
    auto& wallet = world.Rect("Wallet", {0, 0}, {10, 10}).AddComponent<hunt::PlayerMoney>();
    EXPECT_EQ(wallet.Money(), 750);

    Destroy(&wallet.gameObject());
    world.Step();
    auto& prefs = engine::Prefs::Current();
    // Text that is not a number cannot be added to. Paying must leave it untouched and log the
    // amount instead of replacing it with 100.
    prefs.SetString(hunt::PlayerMoney::MoneyKey(), "not money");
    hunt::ShopBehaviour::PayMoney(100);
    EXPECT_EQ(prefs.GetString(hunt::PlayerMoney::MoneyKey(), ""), "not money");
    EXPECT_TRUE(world.log.Contains("100 money cannot be paid: the saved money under " + hunt::PlayerMoney::MoneyKey() +
                                   " cannot be read"));
}

TEST_F(ShopTest, WithNoAdsFrontNoAdIsReady) {
    auto& shop = MakeShop();
    // No ads front exists in this test, so the request must end in the same log message as an ad
    // that is not loaded.
    shop.ShowRewardedAd(500);
    EXPECT_TRUE(world.log.Contains(hunt::AdsStarter::kRewardedNotReady));
}

}  // namespace
