// Quests and kill statistics in hunts played from the shipped scenes: the HUD tracker counts the
// hunt's own events, the collect button pays, the app's summary tells what moved, and everything
// is there again when the saved profile is opened the next time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/AppOptions.h"
#include "app/HuntApp.h"
#include "engine/data/DataFiles.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefs.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "game/hunt/animals/Animal.h"
#include "game/hunt/animals/AnimalAttackEntity.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/hunt/traps/Trap.h"
#include "game/interface/quests/QuestController.h"
#include "game/interface/quests/Quests.h"
#include "game/interface/stats/UserStatistics.h"
#include "tests/support/AnimalWorld.h"
#include "tests/support/AppRun.h"
#include "tests/support/SavedStore.h"
#include "tests/support/ShippedBuild.h"

using namespace hunt::app;

namespace {

// The QuestsHunt tests work on one prefs file: WithProfile opens it to set up or check quests, and
// Run plays a script through the app on the same file. Quest state therefore passes between the
// two through what was saved. A run is judged by its exit code, its output and the profile it
// leaves. The last test skips the app and steps the hunt scene by frames, so that it can reach the
// live tracker, deer and trap.
const std::filesystem::path kAssets = test::AppRunTest::Assets();
using test::Has;

class QuestsHunt : public test::AppRunTest {
protected:
    // Works on the saved profile between runs, as the menus of the game would.
    template <class F>
    void WithProfile(F&& f) {
        engine::Prefs::SetCurrent(engine::Prefs::Open(prefs));
        {
            test::HuntWorld world;   // the catalogues load in a runtime of their own
            // Opened again once the world stands, so f works on the saved file whatever store
            // building the world left current.
            engine::Prefs::SetCurrent(engine::Prefs::Open(prefs));
            f(*hunt::Quests::Instance());
        }
        // The inner block has already destroyed the world, so nothing of it outlives the store;
        // the app's next run then opens the file afresh.
        engine::Prefs::SetCurrent(nullptr);
    }
    // Hides the base Run to pass the same prefs each time: a second call in one test continues the
    // first one's profile.
    Outcome Run(const std::string& script) {
        auto input = TempFile("-input.json");
        std::ofstream(input) << script;
        AppOptions o;
        o.input = input.string();
        return AppRunTest::Run(o, prefs);
    }
    // Returns the demo script, with extra spliced in as its last steps: "[a]" and "b" become
    // "[a,", "b", "]" on three lines. The search runs from the back because steps may hold arrays
    // of their own.
    static std::string DemoScript(const std::string& extra = {}) {
        std::ifstream in(kAssets / "input/hunt.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (extra.empty()) return text;
        const auto end = text.rfind(']');
        return text.substr(0, end) + ",\n" + extra + "\n]\n";
    }

    std::filesystem::path prefs = TempFile("-prefs.db");
};

TEST_F(QuestsHunt, AKillQuestCountsTheShotDeerAndIsCollectedOnTheHud) {
    WithProfile([](hunt::Quests& quests) {
        hunt::PlayerInfo::SetActiveQuest("quest_1");   // two deer: one down already
        quests.findById("quest_1")->Start();
        quests.findById("quest_1")->ApplyCount();
    });
    // A press on a button that is not active fails the run, so exit code 0 also proves that
    // Collect was showing.
    const Outcome run = Run(DemoScript(R"(  {"at": 1.5, "press": "HUD/Quest/Main/Success/Collect"})"));
    ASSERT_EQ(run.code, 0) << run.err;
    // A quest finished during the run is listed as completed only, not as progressed too.
    EXPECT_TRUE(Has(run.out, "hunt: quests: progressed none; completed quest_1\n")) << run.out;

    WithProfile([](hunt::Quests& quests) {
        const hunt::Quest& quest = *quests.findById("quest_1");
        EXPECT_TRUE(quest.Completed());
        EXPECT_GT(quest.LastCompletedDate(), 0);
        EXPECT_FALSE(quest.Available()) << "locked for a day";
        EXPECT_EQ(hunt::PlayerInfo::ActiveQuest(), "");
        // One, although the quest counted two: ApplyCount in the setup moved the quest's count and
        // no kill statistic.
        EXPECT_EQ(hunt::UserStatistics::GetKilledAnimals(hunt::AnimalType::Deer), 1) << "counted by the first scene's statistics";
    });
    EXPECT_TRUE(Has(run.out, "hunt: money 0 before, ")) << run.out;
}

TEST_F(QuestsHunt, ACatchQuestCountsThePickUpAndTheSummaryTellsItsProgress) {
    WithProfile([](hunt::Quests& quests) {
        hunt::PlayerInfo::SetActiveQuest("quest_7");
        quests.findById("quest_7")->Start();
        quests.findById("quest_4")->Complete();   // in an earlier hunt: not this one's news
    });
    const Outcome run = Run(DemoScript());
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "hunt: quests: progressed quest_7 1/5; completed none\n")) << run.out;
    WithProfile([](hunt::Quests& quests) { EXPECT_EQ(quests.findById("quest_7")->CompletedCount(), 1); });

    // The same script on the same profile: 2/5 can only come from the 1/5 saved by the first run.
    const Outcome again = Run(DemoScript());
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_TRUE(Has(again.out, "hunt: quests: progressed quest_7 2/5; completed none\n")) << again.out;
}

TEST_F(QuestsHunt, NoActiveQuestLeavesTheTrackerHiddenAndTheSummarySaysNone) {
    const Outcome run = Run(DemoScript());
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "hunt: quests: progressed none; completed none\n")) << run.out;
}

// A trap kill in the shipped hunt scene, loaded in place.
TEST(QuestsHuntScene, ATrapKillQuestCountsATrapThatKillsAnyAnimalInTheShippedHunt) {
    test::AnimalWorld world;
    test::SavedStore store;
    hunt::Quests& quests = *hunt::Quests::Instance();
    // Chosen and started before the scene loads, so the tracker finds an active quest from its
    // first frame.
    hunt::PlayerInfo::SetActiveQuest("quest_3");
    quests.findById("quest_3")->Start();
    ASSERT_TRUE(engine::SceneManager::LoadBuildList(kAssets / "build.json"));
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(test::kHuntScene));
    world.StepFrames(5);
    auto* tracker = engine::FindObjectOfType<hunt::QuestController>();
    ASSERT_NE(tracker, nullptr) << "the HUD's tracker shows the active quest";

    hunt::AnimalAttackEntity* prey = nullptr;
    for (auto* entity : engine::FindObjectsOfType<hunt::AnimalAttackEntity>())
        if (entity->selfAnimal() && entity->selfAnimal()->animalType == hunt::AnimalType::Deer) prey = entity;
    ASSERT_NE(prey, nullptr);
    hunt::Animal& animal = *prey->selfAnimal();
    // Lowered so that one sprung trap is enough to kill.
    animal.currentHealth = 10;
    auto* trapTemplate = hunt::ZavuravGunsSettings::Instance()->trap.template_.Get();
    ASSERT_NE(trapTemplate, nullptr);
    std::vector<std::string> sprung;
    // The entity hit need not be an animal; the object's name is the fallback, so a failed
    // comparison shows what was hit.
    auto onTrap = hunt::GlobalEvents::onTrapActivated.Subscribe([&](hunt::Trap&, hunt::AttackEntity& e) {
        auto* hit = dynamic_cast<hunt::AnimalAttackEntity*>(&e);
        sprung.push_back(hit && hit->selfAnimal() ? hit->selfAnimal()->name() : e.gameObject().name);
    });
    // Placed just under the deer, which needs no walking to spring it; the frames stepped next let
    // the hit and the kill happen.
    engine::Instantiate(*trapTemplate, prey->transform().position() - engine::Vector3{0, 0.15f, 0}, engine::Quat::Identity);
    world.StepFrames(5);
    ASSERT_FALSE(sprung.empty()) << "the trap sprang on the animal";
    EXPECT_EQ(sprung[0], animal.name());
    EXPECT_TRUE(animal.IsDead());
    EXPECT_EQ(tracker->questCompletedCount, 1);
    // Reopened before the check, so the count has to survive saving and not just live in the
    // tracker.
    store.Reopen();
    EXPECT_EQ(quests.findById("quest_3")->CompletedCount(), 1);
    world.Step();
    EXPECT_TRUE(tracker->ui.success->activeSelf()) << "ready to collect";
}

}  // namespace
