/*
 * Builds the whole armory screen in code over a small gun catalogue and drives it by button
 * presses and direct calls. Purchases are checked in the wallet, in the saved keys, which GunState
 * and PlayerInfo read back, and on the widgets. A purchase the wallet cannot cover opens the shop
 * and charges nothing, while an ad purchase is granted only when the ad's reward arrives. The
 * catalogue, and any saved choice a test depends on, must be written before Open, because the
 * armory reads them when it is switched on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Prefs.h"
#include "engine/sdk/EngineAnalytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/hunt/prefs/GenerateTag.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/interface/shop/GunsUIController.h"
#include "game/interface/shop/ShopBehaviour.h"
#include "game/interface/widgets/SliderText.h"
#include "game/services/ads/AdsStarter.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "tests/support/AdsFront.h"
#include "tests/support/UiWorld.h"

using namespace engine;
using hunt::GunsUIController;
using hunt::PlayerInfo;

namespace {

// rifle: free, three skins (free, ad, money 300 "tex"); shotgun: money 1000; then one gun of each
// lock the armory does not sell, and one with a lock value that is no lock at all.
constexpr const char kGuns[] = R"({"type": "ZavuravGunsSettings", "fields": {
  "guns": [
    {"id": "rifle", "name": "Rifle", "localized": false, "clipSize": 30, "ammoCost": 100, "damage": 80,
     "fireRate": 60, "spreadSM": 6, "skins": [
       {"lockType": 0}, {"lockType": 2}, {"lockType": 3, "cost": 300, "texture": "Tex/tex"}]},
    {"id": "shotgun", "name": "Shotgun", "localized": false, "lockType": 3, "cost": 1000,
     "skins": [{"lockType": 0}, {"lockType": 3, "cost": 200}]},
    {"id": "ad_gun", "localized": false, "lockType": 2, "cost": 10},
    {"id": "locked_gun", "localized": false, "lockType": 6, "cost": 10},
    {"id": "achievement_gun", "localized": false, "lockType": 7, "cost": 10},
    {"id": "odd_gun", "localized": false, "lockType": 5, "cost": 10, "visible": false}
  ],
  "trap": {"id": "trap", "priceType": 3, "cost": 800}}})";

class ArmoryTest : public ::testing::Test {
protected:
    ArmoryTest() {
        // Without the consent the unlock_skin event would not be sent, and the test that counts
        // events would find none.
        engine::Prefs::Current().SetInt(hunt::AnalyticsConsent::PRIVACY_KEY, 1);   // analytics are sent once agreed
        resources.Write("Zavurav/GunSettings", kGuns);
        resources.Write("Tex/tex", R"({"type": "Texture", "fields": {"name": "tex"}})");
    }

    GameObject& Badge(const char* name, GameObject& parent) { return world.Rect(name, {0, 0}, {5, 5}, &parent); }
    ui::Text& Label(const char* name, GameObject& parent) {
        return world.Rect(name, {0, 0}, {5, 5}, &parent).AddComponent<ui::Text>();
    }

    // An armory with `gunButtons` gun buttons and three skin buttons, opened on a wallet of `cash`.
    GunsUIController& Open(int cash, int gunButtons = 8) {
        world.Rect("Wallet", {0, 0}, {1, 1}).AddComponent<hunt::PlayerMoney>();
        // PayMoney adds to the wallet, so the wallet has to exist by now.
        if (cash) hunt::ShopBehaviour::PayMoney(cash);
        auto& shopPanel = world.Rect("ShopPanel", {0, 0}, {10, 10}, nullptr, false);
        shopPanel.AddComponent<ui::CanvasGroup>();
        shopPanel.SetActive(true);
        shop = &world.Rect("Shop", {0, 0}, {1, 1}).AddComponent<hunt::ShopBehaviour>();
        shop->gui = &shopPanel.AddComponent<hunt::GUIGroup>();
        shop->gui->SetVisible(false);
        shopPanel.SetActive(false);

        // The root stays inactive until the end of this method, so the armory finds its buttons,
        // labels and panels in place when it starts.
        auto& root = world.Rect("Armory", {0, 0}, {800, 600}, nullptr, false);
        auto& armory = root.AddComponent<GunsUIController>();
        auto& scroll = world.Rect("Scroll", {0, 0}, {200, 600}, &root);
        scrollRect = &scroll.AddComponent<ui::ScrollRect>();
        auto& list = world.Rect("List", {0, 0}, {200, 2000}, &scroll);
        scrollRect->content = list.GetComponent<ui::RectTransform>();
        armory.buttonsContainer = list.GetComponent<ui::RectTransform>();
        // A button's place in the list is the index of the gun it shows. The default of 8 for 6
        // guns leaves two buttons over, which must be hidden.
        for (int i = 0; i < gunButtons; ++i) {
            auto& b = world.Rect("Gun" + std::to_string(i), {0, 0}, {200, 50}, &list);
            b.AddComponent<ui::Button>();
            auto& h = b.AddComponent<hunt::GunButtonHolder>();
            h.button = &b.AddComponent<ui::Image>();
            h.lockObject = &Badge("Lock", b);
            h.moneyPrice = &Badge("Price", b);
            h.moneyPriceText = &Label("PriceText", b);
            h.nameText = &Label("Name", b);
            gun.push_back(&h);
        }
        for (int i = 0; i < 3; ++i) {
            auto& b = world.Rect("Skin" + std::to_string(i), {0, 0}, {50, 50}, &root);
            b.AddComponent<ui::Button>();
            auto& h = b.AddComponent<hunt::GunSkinButtonHolder>();
            h.button = &b.AddComponent<ui::Image>();
            h.lockObject = &Badge("Lock", b);
            h.moneyPrice = &Badge("Price", b);
            skin.push_back(&h);
        }
        auto& ui = armory.gunsUISettings;
        ui.buttonUnlock = &world.Rect("Unlock", {0, 0}, {5, 5}, &root).AddComponent<ui::Button>();
        ui.buttonSelect = &world.Rect("Select", {0, 0}, {5, 5}, &root).AddComponent<ui::Button>();
        ui.lockObject = &Badge("GunLock", root);
        ui.moneyPrice = &Badge("GunPrice", root);
        ui.moneyPriceText = &Label("GunPriceText", root);
        armory.mainUI = &Badge("Main", root);
        armory.mainUI->SetActive(false);
        armory.paintUI = &Badge("Paint", root);
        armory.ammoUI = &Badge("Ammo", root);
        armory.ammoText = &Label("Rounds", root);
        armory.trapsCountText = &Label("Traps", root);
        armory.gunImage = &world.Rect("GunImage", {0, 0}, {5, 5}, &root).AddComponent<ui::RawImage>();
        armory.gunNameText = &Label("GunName", root);
        auto& popup = world.Rect("SkinPopup", {0, 0}, {10, 10}, &root, false);
        popup.AddComponent<ui::CanvasGroup>();
        armory.buySkinPopup = &popup.AddComponent<hunt::GUIGroup>();
        armory.skinsUISettings.buttonUnlock = &world.Rect("SkinUnlock", {0, 0}, {5, 5}, &popup).AddComponent<ui::Button>();
        armory.skinsUISettings.moneyPriceText = &Label("SkinPrice", popup);
        auto& stats = world.Rect("Stats", {0, 0}, {5, 5}, &root, false);
        auto& statsHolder = stats.AddComponent<hunt::StatsHolder>();
        // The loop runs over pointers to members, so the same lines build the three bars and hang
        // each on its own field of the holder.
        for (auto bar : {&hunt::StatsHolder::damageSlider, &hunt::StatsHolder::rateSlider, &hunt::StatsHolder::spreadSlider}) {
            auto& s = world.Rect("Bar", {0, 0}, {100, 10}, &stats);
            statsHolder.*bar = &s.AddComponent<ui::Slider>();
            auto& text = world.Rect("Text", {0, 0}, {10, 10}, &s);
            text.AddComponent<ui::Text>();
            text.AddComponent<hunt::SliderText>().type = hunt::SliderText::SliderTextType::NONE;
        }
        stats.SetActive(true);
        armory.selectedStats = &statsHolder;
        root.SetActive(true);
        return armory;
    }

    // This reads the object's own switch and ignores its parents, so a widget inside a hidden
    // panel can still count as shown.
    bool Shown(const Ref<GameObject>& o) const { return o->activeSelf(); }
    template <class C>
    bool Shown(const Ref<C>& c) const { return c->gameObject().activeSelf(); }
    int Money() const { return FindObjectOfType<hunt::PlayerMoney>()->Money(); }
    bool ShopOpen() const { return shop->gui->IsShown(); }

    test::UiWorld world;
    test::TempResources resources;
    // The ad front is built on the world, so world must stay declared before it.
    test::AdsFront ads{world};
    sdk::RecordingEngineAnalytics analytics;
    hunt::ShopBehaviour* shop = nullptr;
    ui::ScrollRect* scrollRect = nullptr;
    std::vector<hunt::GunButtonHolder*> gun;
    std::vector<hunt::GunSkinButtonHolder*> skin;
};

TEST_F(ArmoryTest, OpeningSavesTheFirstGunAndShowsTheListFocusedOnIt) {
    // A saved id that the catalogue lacks falls back to the first gun, and opening also writes
    // that gun back as the saved one.
    PlayerInfo::SetCurrentGun("no_such_gun");
    auto& armory = Open(0);
    EXPECT_EQ(PlayerInfo::CurrentGun(), "rifle");
    EXPECT_EQ(armory.CurrentGunIndex(), 0);
    EXPECT_TRUE(Shown(armory.mainUI));
    EXPECT_EQ(gun[0]->nameText->text, "Rifle");
    EXPECT_EQ(gun[1]->moneyPriceText->text, "1000");
    EXPECT_FALSE(gun[5]->gameObject().activeSelf());   // not visible
    EXPECT_FALSE(gun[6]->gameObject().activeSelf());   // no gun
    EXPECT_EQ(gun[0]->button->color, gun[0]->activeColor);
    EXPECT_EQ(gun[1]->button->color, gun[1]->defaultColor);
    EXPECT_FALSE(armory.gunsUISettings.buttonSelect->interactable);   // already the saved gun
    EXPECT_FLOAT_EQ(scrollRect->verticalNormalizedPosition(), 1.f);
    EXPECT_TRUE(Shown(armory.paintUI));
    EXPECT_EQ(armory.ammoText->text, "120");

    // A hidden gun still counts in the scroll position.
    gun[1]->GetComponent<ui::Button>()->Press();
    armory.FocusCurrentGun();
    // The position is 1 - index / number of guns, with the top of the list at 1. Gun 1 of 6 gives
    // about 0.833; leaving out the hidden gun would give 1 - 1/5 = 0.8.
    EXPECT_FLOAT_EQ(scrollRect->verticalNormalizedPosition(), 1.f - 1.f / 6.f);
    EXPECT_EQ(armory.CurrentGunIndex(), 1);
    // Halfway between the two colours marks a gun that is on preview but is not the saved one.
    EXPECT_EQ(gun[1]->button->color, Color::Lerp(gun[1]->defaultColor, gun[1]->activeColor, 0.5f));
    EXPECT_TRUE(Shown(gun[1]->lockObject));
    EXPECT_TRUE(Shown(armory.gunsUISettings.buttonUnlock));
    EXPECT_FALSE(Shown(armory.ammoUI));
    EXPECT_FALSE(Shown(armory.gunsUISettings.buttonSelect));
}

TEST_F(ArmoryTest, AMoneyGunUnlocksForExactlyItsPriceOnceAndOtherLocksAreNotSold) {
    auto& armory = Open(999);
    // The wallet is one short of the price of 1000, so the shop opens and the 999 stay untouched.
    armory.OnGunBought(1);
    EXPECT_TRUE(ShopOpen());
    EXPECT_EQ(Money(), 999);
    EXPECT_FALSE(armory.CurrentGunState()->Unlocked() && armory.CurrentGunIndex() == 1);

    hunt::ShopBehaviour::PayMoney(1);
    armory.OnGunBought(1);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(armory.CurrentGunIndex(), 1);
    EXPECT_TRUE(armory.CurrentGunState()->Unlocked());
    EXPECT_TRUE(Shown(gun[1]->moneyPrice));   // the badge of a money gun stays
    EXPECT_FALSE(Shown(gun[1]->lockObject));
    hunt::ShopBehaviour::PayMoney(5000);
    armory.OnGunBought(1);   // already open: not charged again
    EXPECT_EQ(Money(), 5000);

    armory.ApplySelectedGun();
    EXPECT_EQ(PlayerInfo::CurrentGun(), "shotgun");
    EXPECT_EQ(gun[1]->button->color, gun[1]->activeColor);

    // These guns carry lock types 2, 6 and 7 and cost 10 each. With 5000 in the wallet, it is the
    // kind of lock that refuses the sale and not the price.
    for (int locked : {2, 3, 4}) {
        armory.OnGunSelected(locked);
        armory.UnlockSelectedGun();
        EXPECT_FALSE(armory.CurrentGunState()->Unlocked()) << locked;
        EXPECT_TRUE(Shown(armory.gunsUISettings.lockObject)) << locked;
        EXPECT_FALSE(Shown(armory.gunsUISettings.buttonUnlock)) << locked;
        armory.ApplySelectedGun();   // not open: refused
        EXPECT_EQ(PlayerInfo::CurrentGun(), "shotgun") << locked;
    }
    EXPECT_EQ(Money(), 5000);
    armory.OnGunSelected(5);   // a lock value that is no lock is free
    // The gun costs 10 and has no button on show, yet it can be applied without paying, because
    // neither its price nor its visibility is a lock.
    armory.ApplySelectedGun();
    EXPECT_EQ(PlayerInfo::CurrentGun(), "odd_gun");
}

TEST_F(ArmoryTest, AmmunitionAddsAClipPerPurchaseWithoutACap) {
    auto& armory = Open(1000);
    armory.BuyAmmoForSelectedGun();
    armory.BuyAmmoForSelectedGun();
    // The rifle starts with 120 rounds and each purchase adds its clip of 30 for 100, so two make
    // 180 rounds and leave 800 in the wallet.
    EXPECT_EQ(armory.CurrentGunState()->Ammo(), 180);
    EXPECT_EQ(armory.ammoText->text, "180");
    EXPECT_EQ(Money(), 800);
    hunt::PlayerMoney* wallet = FindObjectOfType<hunt::PlayerMoney>();
    // This leaves 50, less than the 100 a clip costs, so the next purchase must open the shop and
    // add no rounds.
    wallet->AddMoney(-750, false);
    armory.OnAmmoBought(-1);
    EXPECT_TRUE(ShopOpen());
    EXPECT_EQ(armory.CurrentGunState()->Ammo(), 180);
}

TEST_F(ArmoryTest, TrapsSellForMoney) {
    auto& armory = Open(1000);
    armory.OnTrapBought();
    EXPECT_EQ(PlayerInfo::TrapsCount(), 1);
    EXPECT_EQ(armory.trapsCountText->text, "1");
    // The first trap took 800 of the 1000. The 200 left do not pay for a second, so the count
    // stays at 1.
    armory.OnTrapBought();
    EXPECT_TRUE(ShopOpen());
    EXPECT_EQ(PlayerInfo::TrapsCount(), 1);
    EXPECT_EQ(Money(), 200);
}

TEST_F(ArmoryTest, AMoneySkinIsBoughtOnceAndReported) {
    auto& armory = Open(1000);
    armory.OnGunSelected(1);   // the locked shotgun offers no skin
    // A skin can be offered only for a gun that is open, so pressing this button while the shotgun
    // is locked must not bring up the popup.
    skin[1]->GetComponent<ui::Button>()->Press();
    EXPECT_FALSE(armory.buySkinPopup->IsShown());
    armory.OnGunSelected(2);   // one skin: no skin panel
    EXPECT_FALSE(Shown(armory.paintUI));
    EXPECT_FALSE(skin[1]->gameObject().activeSelf());
    armory.OnGunSelected(0);
    skin[2]->GetComponent<ui::Button>()->Press();   // the popup offers it: the rifle is open
    EXPECT_TRUE(armory.buySkinPopup->IsShown());
    EXPECT_EQ(armory.skinsUISettings.moneyPriceText->text, "300");
    armory.skinsUISettings.buttonUnlock->Press();
    EXPECT_EQ(Money(), 700);
    EXPECT_EQ(armory.CurrentGunState()->CurrentSkinIndex(), 2);
    EXPECT_TRUE(armory.CurrentGunState()->SkinUnlocked(2));
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].first, "unlock_skin");
    // The event names the gun's id and the name of the skin's texture, so the texture written by
    // the fixture has to load for this text to come out.
    EXPECT_EQ(analytics.events[0].second.at("skin"), "rifle : tex");
    EXPECT_EQ(skin[2]->button->color, skin[2]->activeColor);

    armory.OnSkinBought(2);   // open now: applied, not charged
    // The wallet still holds 1000 - 300 = 700, and no second event is sent, since putting on an
    // owned skin is not a purchase.
    EXPECT_EQ(Money(), 700);
    EXPECT_EQ(analytics.events.size(), 1u);
}

TEST_F(ArmoryTest, AStaleSkinOfferBuysNothingForAnotherGun) {
    auto& armory = Open(5000);
    skin[2]->GetComponent<ui::Button>()->Press();
    armory.OnGunSelected(1);   // the offer was for the rifle
    armory.UnlockSelectedGun();   // buys the shotgun itself
    // The click is raised directly on the listener because the popup is hidden by now. The
    // listener itself has to notice that the gun on preview is no longer the one the offer was
    // made for.
    armory.skinsUISettings.buttonUnlock->onClick.Invoke();   // the rifle's old offer, hidden since
    const hunt::GunState* shotgun = armory.CurrentGunState();
    EXPECT_FALSE(shotgun->SkinUnlocked(1));
    // Only the shotgun was paid for, 5000 - 1000. Its own skin costs 200, which the wallet could
    // easily cover, so it is not a lack of money that stops the sale.
    EXPECT_EQ(Money(), 4000);
    EXPECT_TRUE(world.log.Contains("The skin offer of gun rifle is gone: gun shotgun is on preview now"));
    for (int bad : {-1, 3}) armory.OnSkinBought(bad);
    EXPECT_EQ(Money(), 4000);
    // The default of -7 comes back only if the key does not exist, which shows that a bad index
    // has not been saved as a key of its own.
    EXPECT_EQ(engine::Prefs::Current().GetInt("-1", -7), -7);
}

TEST_F(ArmoryTest, AnAdSkinIsPaidOnceThroughTheSavedKeysEvenWithTheArmoryGone) {
    auto& armory = Open(0);
    skin[1]->GetComponent<ui::Button>()->Press();
    EXPECT_FALSE(armory.buySkinPopup->IsShown());   // no popup for an ad skin
    armory.OnSkinBought(1);
    armory.OnSkinBought(1);   // a second tap while the ad plays asks for no second show
    EXPECT_EQ(ads.Shows(), 1);

    // The reward lands after the armory is gone: it pays into the keys only.
    const hunt::GunState rifle = *armory.CurrentGunState();
    Destroy(&armory.gameObject());
    world.Step();
    ASSERT_TRUE(ads.Grant());
    EXPECT_TRUE(rifle.SkinUnlocked(1));
    EXPECT_EQ(rifle.CurrentSkinIndex(), 1);
    EXPECT_TRUE(analytics.events.empty());

    // A front that reports one reward twice pays once.
    hunt::ShopBehaviour::Instance()->ShowRewardedAd(500);
    // The ad on screen is held directly so that its reward can be reported twice; the wallet must
    // then hold 500 and not 1000.
    auto ad = ads.OnScreen();
    ASSERT_TRUE(ad);
    ad->EarnReward();
    ad->EarnReward();
    EXPECT_EQ(Money(), 500);
}

TEST_F(ArmoryTest, AnAdSkinEarnedWhileTheArmoryIsOpenIsWornAtOnce) {
    auto& armory = Open(0);
    armory.OnSkinBought(1);
    ASSERT_TRUE(ads.Grant());
    EXPECT_TRUE(armory.CurrentGunState()->SkinUnlocked(1));
    EXPECT_EQ(armory.CurrentGunState()->CurrentSkinIndex(), 1);
    // The open armory has to repaint its button when the reward arrives, with no further call from
    // the test.
    EXPECT_EQ(skin[1]->button->color, skin[1]->activeColor);
}

TEST_F(ArmoryTest, ARewardedTrapArrivesAfterTheAd) {
    // This replaces the fixture's catalogue before Open loads it. Price type 2 sells the trap for
    // an ad, where the usual catalogue asks for money with type 3.
    resources.Write("Zavurav/GunSettings",
                    R"({"type": "ZavuravGunsSettings", "fields": {"guns": [{"id": "rifle"}], "trap": {"priceType": 2}}})");
    auto& armory = Open(0);
    armory.OnTrapBought();
    EXPECT_EQ(armory.trapsCountText->text, "0");
    ads.Grant();
    EXPECT_EQ(PlayerInfo::TrapsCount(), 1);
    EXPECT_EQ(armory.trapsCountText->text, "1");
    // With no ad ready to show, the purchase grants nothing and the count stays at 1.
    ads.Ready(false);
    armory.OnTrapBought();
    EXPECT_EQ(PlayerInfo::TrapsCount(), 1);
}

TEST_F(ArmoryTest, AGunWithoutItsSkinShowsItsOwnIconAndSkinZero) {
    resources.Write("Zavurav/GunSettings", R"({"type": "ZavuravGunsSettings", "fields": {"guns": [
      {"id": "bare", "icon": "Tex/tex", "skins": []},
      {"id": "worn", "icon": "Tex/tex", "skins": [{"lockType": 0}, {"lockType": 0}]}]}})");
    // The saved index 7 lies outside the gun's two skins, so the armory must fall back to skin 0
    // instead of reading past the list.
    engine::Prefs::Current().SetInt(hunt::GenerateTag::Key("worn_skin"), 7);   // a skin it lost
    auto& armory = Open(0);
    EXPECT_EQ(armory.CurrentGunSkin(), nullptr);
    ASSERT_NE(armory.gunImage.Get(), nullptr);
    EXPECT_EQ(armory.gunImage->texture->name, "tex");
    armory.ApplySkin(3);   // nothing to apply
    armory.OnGunSelected(1);
    EXPECT_EQ(armory.CurrentSkinIndex(), 0);
    EXPECT_EQ(armory.gunImage->texture->name, "tex");   // skin 0 has no icon of its own
    // An index outside the list stands for the skin already on preview, here 0, so that one is
    // saved and not 5.
    armory.ApplySkin(5);   // outside: the skin on preview
    EXPECT_EQ(armory.CurrentGunState()->CurrentSkinIndex(), 0);
}

TEST_F(ArmoryTest, StatBarsEaseTowardTheGunOnPreview) {
    auto& armory = Open(0);
    auto& stats = *armory.selectedStats;
    EXPECT_FLOAT_EQ(stats.rateSlider->maxValue, 1300);
    // The bars start at 0 and move by 10 * 0.05 = 0.5 of the distance: 80 gives 40 and 60 gives
    // 30.
    world.Step(0.05);   // half the way at 10 x frame time
    EXPECT_FLOAT_EQ(stats.damageSlider->value(), 40);
    EXPECT_FLOAT_EQ(stats.rateSlider->value(), 30);
    // Here 10 * 0.5 = 5 has to be held at 1, or the damage bar would shoot far past 80.
    world.Step(0.5);    // a long frame goes the whole way, no further
    EXPECT_FLOAT_EQ(stats.damageSlider->value(), 80);
    EXPECT_EQ(stats.damageText()->text, "80");
    EXPECT_EQ(stats.rateText()->text, "60 spm");
    // Despite its name, ammoText carries the spread: the catalogue's spreadSM of 6 reads as 6 cm
    // at 100 m.
    EXPECT_EQ(stats.ammoText()->text, "6 cm / 100 m");
}

TEST_F(ArmoryTest, FewerButtonsThanGunsAreGuarded) {
    auto& armory = Open(0, 2);
    EXPECT_TRUE(world.log.Contains("The armory has 2 gun buttons for 6 guns; the rest are not shown"));
    // Gun 4 is in the catalogue but has no holder, so selecting it and refreshing the screen must
    // not index past the two buttons. An index outside the catalogue, such as 17, leaves the
    // preview where it was.
    armory.OnGunSelected(4);   // a gun without a button
    armory.UpdateUI(true);
    EXPECT_EQ(armory.CurrentGunIndex(), 4);
    armory.OnGunSelected(17);
    EXPECT_EQ(armory.CurrentGunIndex(), 4);
}

TEST(ArmoryEmpty, AnEmptyCatalogueOpensNothing) {
    test::UiWorld world;
    test::TempResources resources;
    resources.Write("Zavurav/GunSettings", R"({"type": "ZavuravGunsSettings", "fields": {"guns": []}})");
    auto& root = world.Rect("Armory", {0, 0}, {10, 10}, nullptr, false);
    auto& armory = root.AddComponent<GunsUIController>();
    root.SetActive(true);
    // With no guns each of these indices is out of range, 0 included. The scene has no wallet and
    // the armory none of its widgets either, so the calls must return early and leave only
    // messages in the log.
    for (int i : {-1, 0, 1}) {
        armory.OnGunBought(i);
        armory.OnAmmoBought(i);
        armory.ApplySkin(i);
        armory.OnSkinBought(i);
    }
    armory.OnTrapBought();
    armory.ApplySelectedGun();
    armory.FocusCurrentGun();
    world.Step();
    EXPECT_EQ(armory.CurrentGunState(), nullptr);
    EXPECT_TRUE(world.log.Contains(GunsUIController::NO_GUNS));
    EXPECT_TRUE(world.log.Contains(GunsUIController::NO_WALLET));
}

}  // namespace
