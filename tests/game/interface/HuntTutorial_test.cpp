#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Prefs.h"
#include "game/hunt/Ondri/SceneLoader.h"
#include "game/hunt/core/SceneTransaction.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/interface/tutorials/InGameTutorial.h"
#include "game/interface/tutorials/InGameTutorialController.h"
#include "game/interface/tutorials/LentTraps.h"
#include "game/services/gameservices/ServiceAchievements.h"
#include "tests/support/HuntSceneWorld.h"

using namespace engine;
using hunt::InGameTutorial;
using hunt::PlayerInfo;

namespace {

class HuntTutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ondri::SceneLoader::Storage::clear();
        hunt::SceneTransaction::Instance().Clear();
        scene = &world.Build({.traps = 5});
        achievements = &GameObject::Create("Achievements").AddComponent<hunt::ServiceAchievements>();
        scene->money->AddMoney(500, false);
    }
    void TearDown() override {
        Ondri::SceneLoader::Storage::clear();
        hunt::SceneTransaction::Instance().Clear();
    }

    // The tutorial scene's controller with `stages` plain stages, started by the launcher's flag
    // when `flagged`.
    InGameTutorial& Tutorial(int stages, bool flagged = true) {
        if (flagged) hunt::SceneTransaction::Instance().Put(InGameTutorial::TUTORIAL_TRANSACTION, true);
        auto& root = test::HuntWorld::Inactive("HuntTutorial");
        auto& t = root.AddComponent<InGameTutorial>();
        t.prefsTag = "hunt_tutorial";
        t.runOnStart = true;
        main = &GameObject::Create("Main");
        extras = &GameObject::Create("TutorialOnly");
        t.mainObjects = main;
        t.tutorialObjects = extras;
        for (int i = 0; i < stages; ++i)
            GameObject::Create("Stage" + std::to_string(i), &root.transform()).AddComponent<hunt::TutorialStage>();
        root.SetActive(true);
        return t;
    }
    // The tutorial's analytics events, in order (the scene sends others of its own).
    std::vector<std::string> TutorialEvents() const {
        std::vector<std::string> names;
        for (const auto& n : world.analytics.Names())
            if (n.rfind("tutorial_", 0) == 0) names.push_back(n);
        return names;
    }
    std::string SavedMoney() const { return Prefs::Current().GetString(hunt::PlayerMoney::MoneyKey(), ""); }

    test::HuntSceneWorld world;
    test::HuntScene* scene = nullptr;
    hunt::ServiceAchievements* achievements = nullptr;
    GameObject* main = nullptr;
    GameObject* extras = nullptr;
};

TEST_F(HuntTutorialTest, LendsOneTrapAndPaysItsRewardOnlyOnTheFirstCompletion) {
    auto& t = Tutorial(1);
    EXPECT_FALSE(t.IsActive());
    world.Step();
    ASSERT_TRUE(t.IsActive());
    EXPECT_FALSE(hunt::SceneTransaction::Instance().Get<bool>(InGameTutorial::TUTORIAL_TRANSACTION, false));
    EXPECT_EQ(PlayerInfo::TrapsCount(), 1);
    EXPECT_EQ(t.trapsCount, 5);
    EXPECT_FALSE(main->activeSelf());
    EXPECT_TRUE(extras->activeSelf());
    EXPECT_FALSE(achievements->enabled());
    EXPECT_TRUE(scene->player.gun()->infinityPack);
    EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"tutorial_game_start"}));

    t.Current()->Complete();
    EXPECT_EQ(PlayerInfo::TrapsCount(), 5);
    EXPECT_EQ(SavedMoney(), "3AUAAA==");   // 500 + 1000
    EXPECT_EQ(world.services.Unlocked(), (std::vector<std::string>{t.achievementId}));
    EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"tutorial_game_start", "tutorial_game_finish"}));
    EXPECT_TRUE(achievements->enabled());
    EXPECT_TRUE(t.IsViewed());
    auto target = Ondri::SceneLoader::Storage::Instance();
    EXPECT_TRUE(target->loadScene);
    EXPECT_EQ(target->sceneIndex, 1);

    // Played again from the launcher: the traps are lent and given back, the money is not paid twice.
    t.StartTutorial();
    EXPECT_EQ(PlayerInfo::TrapsCount(), 1);
    t.Current()->Complete();
    EXPECT_EQ(PlayerInfo::TrapsCount(), 5);
    EXPECT_EQ(SavedMoney(), "3AUAAA==");
}

TEST_F(HuntTutorialTest, DoesNotStartWithoutTheLaunchersFlag) {
    auto& t = Tutorial(1, false);
    world.StepFrames(3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(PlayerInfo::TrapsCount(), 5);
    EXPECT_TRUE(main->activeSelf());
    EXPECT_FALSE(extras->activeSelf());
}

TEST_F(HuntTutorialTest, AChainOfNoStagesStartsBeforeItFinishesAndGivesTheTrapsBack) {
    Tutorial(0);
    world.Step();
    EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"tutorial_game_start", "tutorial_game_finish"}));
    EXPECT_EQ(PlayerInfo::TrapsCount(), 5);
    EXPECT_FALSE(hunt::LentTraps::Lent());
}

TEST_F(HuntTutorialTest, TheLentTrapsComeBackWhenTheTutorialIsLeftOrTheRunWasKilled) {
    auto& t = Tutorial(2);
    world.Step();
    ASSERT_TRUE(t.IsActive());
    // What a killed run leaves in the store: one trap, and the player's own count aside.
    EXPECT_EQ(PlayerInfo::TrapsCount(), 1);
    EXPECT_EQ(Prefs::Current().GetInt(hunt::LentTraps::BACKUP_KEY, 0), 5);
    {
        // The menu's launcher gives them back on the next run.
        auto& launcher = test::HuntWorld::Inactive("Launcher").AddComponent<hunt::InGameTutorialController>();
        launcher.prefsTag = "hunt_tutorial";
        std::vector<bool> offered;
        launcher.onTutorialObjectActive.AddListener([&](bool on) { offered.push_back(on); });
        launcher.gameObject().SetActive(true);
        EXPECT_EQ(PlayerInfo::TrapsCount(), 5);
        EXPECT_EQ(offered, (std::vector<bool>{true}));
    }
    // And leaving the tutorial scene half way gives back what is lent then.
    hunt::LentTraps::Lend(1);
    Destroy(&t.gameObject());
    world.Step();
    EXPECT_EQ(PlayerInfo::TrapsCount(), 5);
    EXPECT_TRUE(achievements->enabled());
    EXPECT_FALSE(hunt::TutorialBehaviour::IsTutorialViewed("hunt_tutorial"));
}

TEST_F(HuntTutorialTest, TheLauncherStoresTheFlagAndLoadsTheTutorialScene) {
    auto& launcher = test::HuntWorld::Inactive("Launcher").AddComponent<hunt::InGameTutorialController>();
    launcher.prefsTag = "hunt_tutorial";
    Prefs::Current().SetInt("hunt_tutorial", 1);
    std::vector<bool> offered;
    launcher.onTutorialObjectActive.AddListener([&](bool on) { offered.push_back(on); });
    launcher.gameObject().SetActive(true);
    EXPECT_EQ(offered, (std::vector<bool>{false}));
    launcher.StartTutorial();
    EXPECT_TRUE(hunt::SceneTransaction::Instance().Get<bool>(InGameTutorial::TUTORIAL_TRANSACTION, false));
    auto target = Ondri::SceneLoader::Storage::Instance();
    EXPECT_TRUE(target->loadScene);
    EXPECT_EQ(target->sceneIndex, 2);
}

}  // namespace
