/*
 * Covers what the game remembers about a player: kills per animal, unlocked items, the tally of a
 * hunt and the badges for new content. Hunting events drive the counters, and components that
 * depend on saved progress read it when they are enabled, which is why the tests switch objects
 * off and on. Reopening the store between writing and reading shows that a value was really saved.
 * Objects are mostly built inactive and activated once their fields are wired.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/prefs/GenerateTag.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/interface/quests/Quests.h"
#include "game/interface/shop/ShopBehaviour.h"
#include "game/interface/stats/AnimalLockerBehaviour.h"
#include "game/interface/stats/DefaultLockerBehaviour.h"
#include "game/interface/stats/SessionStats.h"
#include "game/interface/stats/UpdateUI.h"
#include "game/interface/stats/UserStatistics.h"
#include "tests/support/AnimalWorld.h"
#include "tests/support/SavedStore.h"

using engine::GameObject;
using hunt::AnimalType;
using hunt::UserStatistics;

namespace {

class StatsTest : public ::testing::Test {
protected:
    // Makes an animal of the given kind five units ahead. The lambda copies its arguments and sets
    // kind and reward through the world's setup callback.
    hunt::Animal& Animal(AnimalType type, int reward = 100) {
        return world.MakeAnimal({0, 0, 5}, std::function<void(hunt::Animal&)>([=](hunt::Animal& a) {
            a.animalType = type;
            a.reward.rewardMoney = reward;
        }));
    }
    void Kill(hunt::Animal& animal) {
        // The damage must come before the event: a hit counts as a kill if the animal is dead when
        // the event arrives, and a hit on a living animal counts nothing.
        animal.ApplyDamage(100000, {0, 0, 0});
        hunt::GlobalEvents::OnAnimalHit(animal, *bullet);
    }
    hunt::PlayerMoney& Wallet(int money) {
        auto& w = GameObject::Create("Wallet").AddComponent<hunt::PlayerMoney>();
        if (money) w.AddMoney(money, false);
        return w;
    }

    test::AnimalWorld world;
    test::SavedStore store;
    // This initializer creates a game object, so the member has to stay declared after the world,
    // which is constructed first.
    hunt::Bullet* bullet = &GameObject::Create("Bullet").AddComponent<hunt::Bullet>();
};

TEST_F(StatsTest, TheFirstStatisticsCountEachBulletKillOnceUnderTheKindsHashedKey) {
    // The key is written out as a literal, so a change in how keys are made fails here; such a
    // change would cut players off from counts already saved.
    EXPECT_EQ(UserStatistics::Key(AnimalType::Bear), "409129740");
    auto& first = GameObject::Create("Statistics").AddComponent<UserStatistics>();
    auto& second = GameObject::Create("Statistics").AddComponent<UserStatistics>();
    EXPECT_EQ(UserStatistics::Instance(), &first);
    auto& bear = Animal(AnimalType::Bear);
    Kill(bear);
    EXPECT_EQ(UserStatistics::GetKilledAnimals(AnimalType::Bear), 1) << "the duplicate counts nothing";
    // A Ref can be asked whether its object still exists, whereas the plain reference must not be
    // used after the step that destroys the duplicate.
    engine::Ref<UserStatistics> duplicate(&second);
    world.Step();
    EXPECT_FALSE(duplicate.Get()) << "it destroyed itself";
    EXPECT_EQ(UserStatistics::Instance(), &first) << "the duplicate's end leaves the first";

    // This deer took no damage, so its hit is not a kill. The next line kills another deer, which
    // makes the expected count 1 and not 2.
    hunt::GlobalEvents::OnAnimalHit(Animal(AnimalType::Deer), *bullet);   // wounded only
    Kill(Animal(AnimalType::Deer));
    store.Reopen();
    EXPECT_EQ(engine::Prefs::Current().GetInt("409129740"), 1);
    EXPECT_EQ(UserStatistics::GetKilledAnimals(AnimalType::Deer), 1);
    EXPECT_EQ(UserStatistics::GetKilledAnimals(AnimalType::Wolf), 0);
    // A value outside the known kinds still gets a key of its own, made from its number.
    EXPECT_EQ(UserStatistics::Key(static_cast<AnimalType>(77)), hunt::GenerateTag::Key("statistics_77"));
}

TEST_F(StatsTest, AnAnimalLockerOpensOnTheEnablingAfterTheFirstBulletKilledBear) {
    GameObject::Create("Statistics").AddComponent<UserStatistics>();
    // The level stays inactive until the locker's fields and listeners are set, because the lock
    // is tested on enabling and the onLocked call of that first test is counted.
    auto& go = test::HuntWorld::Inactive("BearLevel");
    auto& button = go.AddComponent<engine::ui::Button>();
    auto& lock = GameObject::Create("Lock", &go.transform());
    auto& label = GameObject::Create("Text", &go.transform()).AddComponent<engine::ui::Text>();
    auto& locker = go.AddComponent<hunt::AnimalLockerBehaviour>();
    locker.locker = &lock;
    locker.text = &label;
    // The placeholders take the animal's name, the kills so far and the kills needed, which gives
    // "Bear: 0/1" before the first kill.
    locker.formatLocalizedId = "{0}: {1}/{2}";
    int locked = 0, unlocked = 0;
    locker.onLocked.AddListener([&] { ++locked; });
    locker.onUnlocked.AddListener([&] { ++unlocked; });
    go.SetActive(true);
    EXPECT_FALSE(button.interactable);
    EXPECT_TRUE(lock.activeSelf());
    EXPECT_EQ(label.text, "Bear: 0/1") << "no text for the id: the id itself is the format";

    Kill(Animal(AnimalType::Bear));
    EXPECT_TRUE(lock.activeSelf()) << "tested only when enabled";
    store.Reopen();
    // Switching the object off and on repeats the test, which now reads the saved kill and opens
    // the lock.
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_TRUE(button.interactable);
    EXPECT_FALSE(lock.activeSelf());
    EXPECT_EQ(label.text, "");
    // Each event fired once: locked on the first enabling, unlocked on the second. The kill in
    // between fired neither.
    EXPECT_EQ(locked, 1);
    EXPECT_EQ(unlocked, 1);
}

TEST_F(StatsTest, ADefaultLockerChargesOnceOrOpensTheShopWhenMoneyIsShort) {
    auto& shopPanel = test::HuntWorld::Inactive("ShopPanel");
    shopPanel.AddComponent<engine::ui::CanvasGroup>();
    auto& panel = shopPanel.AddComponent<hunt::GUIGroup>();
    GameObject::Create("Shop").AddComponent<hunt::ShopBehaviour>().gui = &panel;
    // 999 is chosen for both edges: one short of the 1000 locker and exactly enough for the 999
    // one.
    auto& wallet = Wallet(999);
    struct Case {
        const char* tag;
        int cost;
    };
    // Builds a complete locker with its own lock, buy button and price text, and enables it last
    // so that it reads its tag and cost when they are already set.
    auto make = [&](Case c) -> hunt::DefaultLockerBehaviour& {
        auto& go = test::HuntWorld::Inactive(c.tag);
        go.AddComponent<engine::ui::Button>();
        auto& locker = go.AddComponent<hunt::DefaultLockerBehaviour>();
        locker.prefsTag = c.tag;
        locker.cost = c.cost;
        locker.locker = &GameObject::Create("Lock", &go.transform());
        locker.buyButton = &GameObject::Create("Buy", &go.transform()).AddComponent<engine::ui::Button>();
        locker.text = &GameObject::Create("Price", &go.transform()).AddComponent<engine::ui::Text>();
        go.SetActive(true);
        return locker;
    };
    auto& free = make({"free_locker", 0});
    auto& dear = make({"dear_locker", 1000});
    auto& fair = make({"fair_locker", 999});
    EXPECT_EQ(dear.text->text, "1000");
    EXPECT_TRUE(dear.locker->activeSelf());

    // A cost of 0 unlocks on the press without touching the wallet.
    free.buyButton->Press();
    EXPECT_TRUE(free.Unlocked());
    EXPECT_FALSE(free.locker->activeSelf());
    EXPECT_EQ(wallet.Money(), 999);

    dear.buyButton->Press();
    EXPECT_TRUE(panel.IsShown()) << "one short: the shop opens";
    // Opening the shop is all that happens: the item stays locked and no part of the price is
    // taken.
    EXPECT_FALSE(dear.Unlocked());
    EXPECT_EQ(wallet.Money(), 999);

    // The wallet now holds 1998. One purchase leaves 999, while a second charge would leave 0, so
    // the balance tells whether the repeated press was charged.
    wallet.AddMoney(999, false);
    fair.buyButton->Press();
    fair.buyButton->Press();
    EXPECT_EQ(wallet.Money(), 999) << "paid once";
    EXPECT_TRUE(fair.GetComponent<engine::ui::Button>()->interactable);
    store.Reopen();
    // The purchase is saved as 1 under the key made from the locker's tag, so two lockers with the
    // same tag would share it.
    EXPECT_EQ(engine::Prefs::Current().GetInt(hunt::GenerateTag::Key("fair_locker")), 1);
    // Enabling again must find the saved purchase and keep the lock hidden.
    fair.gameObject().SetActive(false);
    fair.gameObject().SetActive(true);
    EXPECT_FALSE(fair.locker->activeSelf());
}

TEST_F(StatsTest, TheHuntsTallyCountsPickUpsPerKindWithARow) {
    auto& root = test::HuntWorld::Inactive("Tally");
    auto& tally = root.AddComponent<hunt::SessionStats>();
    tally.totalText = &GameObject::Create("Total", &root.transform()).AddComponent<engine::ui::Text>();
    std::vector<std::string> totals;
    // The listener is added before the root is activated, so it also receives the opening total of
    // "0".
    tally.onTotalUpdate.AddListener([&](std::string t) { totals.push_back(t); });
    auto row = [&](AnimalType type) -> hunt::SessionStatsItem& {
        auto& go = GameObject::Create("Row", &root.transform());
        auto& item = go.AddComponent<hunt::SessionStatsItem>();
        item.animal = type;
        item.count = &GameObject::Create("Count", &go.transform()).AddComponent<engine::ui::Text>();
        item.total = &GameObject::Create("Sum", &go.transform()).AddComponent<engine::ui::Text>();
        return item;
    };
    auto& deer = row(AnimalType::Deer);
    auto& boar = row(AnimalType::Boar);
    // This second deer row is deliberate: it is reported in the log and still shows the deer
    // count, but must not make a deer count twice.
    auto& twin = row(AnimalType::Deer);
    root.SetActive(true);
    EXPECT_TRUE(world.log.Contains("Hunt tally: a second row for Deer; the first one counts"));
    EXPECT_EQ(deer.count->text, "x0");
    EXPECT_EQ(tally.totalText->text, "0");

    // The two deer are worth 120 + 80 = 200. The wolf has no row, so its 500 is left out.
    hunt::GlobalEvents::OnAnimalPickedUp(Animal(AnimalType::Deer, 120));
    hunt::GlobalEvents::OnAnimalPickedUp(Animal(AnimalType::Deer, 80));
    hunt::GlobalEvents::OnAnimalPickedUp(Animal(AnimalType::Wolf, 500));
    EXPECT_EQ(deer.count->text, "x2");
    EXPECT_EQ(deer.total->text, "200");
    EXPECT_EQ(twin.count->text, "x2");
    EXPECT_EQ(boar.count->text, "x0");
    EXPECT_EQ(tally.Total(), 200) << "a kind without a row counts nothing";
    // The wolf changes nothing, yet the total is announced again, hence 200 twice.
    EXPECT_EQ(totals, (std::vector<std::string>{"0", "120", "200", "200"}));
    // The event after this step must not reach the destroyed tally, so the tally has to stop
    // listening when it goes.
    Destroy(&root);
    world.Step();
    hunt::GlobalEvents::OnAnimalPickedUp(Animal(AnimalType::Deer));   // nothing listens
}

TEST_F(StatsTest, AFreshInstallShowsTheBadgesUntilEachScreenIsViewed) {
    auto& catalogue = *hunt::Quests::Instance();
    auto& go = test::HuntWorld::Inactive("Menu");
    auto& badges = go.AddComponent<hunt::UpdateUI>();
    auto badge = [&](const char* name) { return &GameObject::Create(name, &go.transform()).AddComponent<engine::ui::Image>(); };
    badges.gunsUpdateImage = badge("Guns");
    badges.carsUpdateImage = badge("Cars");
    badges.questUpdateImage = badge("Quests");
    badges.levelsUpdateImage = badge("Levels");
    badges.trailersUpdateImage = badge("Trailers");
    badges.levelsCount = 2;
    // Writes the badges as one digit each, in the order guns, cars, quests, levels, trailers, so
    // "00110" means quests and levels.
    auto shown = [&] {
        std::string out;
        for (auto* b : {badges.gunsUpdateImage.Get(), badges.carsUpdateImage.Get(), badges.questUpdateImage.Get(),
                        badges.levelsUpdateImage.Get(), badges.trailersUpdateImage.Get()})
            out += b->gameObject().activeSelf() ? '1' : '0';
        return out;
    };
    go.SetActive(true);
    EXPECT_EQ(shown(), "11111");
    badges.ViewGunsUpdate();
    badges.ViewCarsUpdate();
    badges.ViewLevelsUpdate();
    badges.ViewTrailersUpdate();
    badges.ViewQuestsUpdate();
    EXPECT_EQ(shown(), "00000");
    // After reopening, the viewed amounts are read from the store: a badge returns when the
    // current amount differs from the one saved here.
    store.Reopen();
    EXPECT_EQ(engine::Prefs::Current().GetInt("quests_count"), static_cast<int>(catalogue.quests.size()));
    EXPECT_EQ(engine::Prefs::Current().GetInt("levels_count"), 2);

    const hunt::Quest& quest = catalogue.quests[0];
    hunt::PlayerInfo::SetActiveQuest(quest.id);
    quest.Start();
    // Counts the quest up to its goal without completing it, so it is finished but its reward is
    // still to be collected.
    for (int i = 0; i < quest.count; ++i) quest.ApplyCount();
    // Three levels against the saved two bring the level badge back.
    badges.levelsCount = 3;
    // The badges are worked out again on enabling, so the new quest state and level count show
    // after this.
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(shown(), "00110") << "the active quest waits to be collected; a new level";
    // No view call for quests follows: the quest badge goes away because nothing is left to
    // collect, while the level badge needs its view call.
    quest.Complete();
    hunt::PlayerInfo::SetActiveQuest("");
    badges.ViewLevelsUpdate();
    EXPECT_EQ(shown(), "00000");
}

}  // namespace
