#include "game/hunt/world/DeadHunter.h"

#include <gtest/gtest.h>

#include "engine/data/Prefs.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "tests/support/GameServicesFront.h"
#include "tests/support/HuntWorld.h"

namespace {

using hunt::DeadHunter;

struct HunterScene {
    explicit HunterScene(bool withWallet = true) {
        if (withWallet) {
            auto& go = test::HuntWorld::Inactive("Wallet");
            wallet = &go.AddComponent<hunt::PlayerMoney>();
            wallet->defaultMoney = 1000;
            go.SetActive(true);
        }
    }

    DeadHunter& Hunter(std::string tag = "dead_hunter_lake", std::string achievement = "found_lake_hunter") {
        auto& go = test::HuntWorld::Inactive("DeadHunter");
        auto& h = go.AddComponent<DeadHunter>();
        h.prefsTag = std::move(tag);
        h.achievement = std::move(achievement);
        // Listening starts before the object is switched on, because enabling a hunter that was
        // found earlier raises onFinded at once, and that call must be counted too.
        h.onFinded.AddListener([this] { ++shownFound; });
        go.SetActive(true);
        return h;
    }
    int Money() const { return wallet ? wallet->Money() : 0; }

    hunt::PlayerMoney* wallet = nullptr;
    test::GameServicesFront services;
    int shownFound = 0;
};

TEST(DeadHunter, PaysOnceWithinItsRangeRecordsTheFindAndUnlocksItsAchievement) {
    // The draw covers 500 up to but not including 1500: 0.5 gives 500 + 0.5 * 1000 = 1000, and
    // even a draw of 1 stops at 1499.
    const std::pair<float, int> cases[] = {{0.f, 500}, {0.5f, 1000}, {1.f, 1499}};
    for (const auto& [r, reward] : cases) {
        test::HuntWorld world;
        HunterScene scene;
        auto& hunter = scene.Hunter();
        EXPECT_TRUE(hunter.CanInteract());
        EXPECT_EQ(scene.shownFound, 0);

        // The pushed value decides the next random draw, which makes the reward exact.
        world.random.Push(r);
        hunter.Interact();
        EXPECT_EQ(scene.Money(), 1000 + reward) << r;
        EXPECT_EQ(engine::Prefs::Current().GetInt("dead_hunter_lake", 0), 1);
        EXPECT_TRUE(hunter.Finded());
        EXPECT_FALSE(hunter.CanInteract());
        EXPECT_EQ(scene.shownFound, 1);
        EXPECT_EQ(scene.services.Unlocked(), std::vector<std::string>{"found_lake_hunter"});

        hunter.Interact();   // found already: nothing more
        EXPECT_EQ(scene.Money(), 1000 + reward);
        EXPECT_EQ(scene.shownFound, 1);
        EXPECT_EQ(scene.services.Unlocked().size(), 1u);
    }
}

TEST(DeadHunter, EachHunterKeepsItsOwnFindAndShowsItOnEveryLaterEnable) {
    test::HuntWorld world;
    HunterScene scene;
    auto& lake = scene.Hunter("dead_hunter_lake", "lake");
    auto& ridge = scene.Hunter("dead_hunter_ridge", "ridge");
    lake.Interact();
    EXPECT_TRUE(ridge.CanInteract());

    lake.gameObject().SetActive(false);
    lake.gameObject().SetActive(true);
    EXPECT_EQ(scene.shownFound, 2);   // the find, then the enable that shows it
    // A second object with the same tag finds the saved key, so it shows the find on its first
    // enable and cannot be used.
    auto& again = scene.Hunter("dead_hunter_lake", "lake");   // the next run's copy of the scene
    EXPECT_EQ(scene.shownFound, 3);
    EXPECT_FALSE(again.CanInteract());
}

TEST(DeadHunter, WithoutWalletOrGameServicesTheFindIsStillKept) {
    test::HuntWorld world;
    HunterScene scene(false);
    scene.services.Remove();
    auto& hunter = scene.Hunter();
    hunter.Interact();
    EXPECT_TRUE(hunter.Finded());
    EXPECT_EQ(scene.shownFound, 1);
}

}  // namespace
