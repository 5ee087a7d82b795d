// The run's story: the demo's moments in order, and each kind of source the demo does not reach.
#include <gtest/gtest.h>

#include <fstream>
#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/StoryLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Prefs.h"
#include "engine/data/SceneManager.h"
#include "engine/sdk/GameServices.h"
#include "engine/sdk/ProgressionAnalytics.h"
#include "engine/sdk/RecordingConsentPlatform.h"
#include "engine/sdk/RecordingMobileAds.h"
#include "game/hunt/animals/Animal.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/hunt/catalogues/CarsSettings.h"
#include "game/hunt/animals/AnimalAttackEntity.h"
#include "game/hunt/bullets/AnimalHit.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/traps/Trap.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/interface/bonus/MoneyTimedBonus.h"
#include "game/interface/quests/Quest.h"
#include "tests/support/AnimalWorld.h"
#include "tests/support/AppRun.h"
#include "tests/support/SavedStore.h"
#include "tests/support/SceneBuild.h"
#include "tests/support/ShippedBuild.h"
#include "tests/support/World.h"

using hunt::app::StoryLog;

namespace {

// The story's lines of a log, without their times.
std::vector<std::string> Moments(const std::vector<std::string>& lines) {
    static const std::regex story(R"(^ *\d+\.\d\d s  (.*)$)");
    std::vector<std::string> out;
    std::smatch m;
    for (const auto& line : lines)
        if (std::regex_match(line, m, story)) out.push_back(m[1]);
    return out;
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Whether `wanted` come in this order among `moments`, with others between them.
::testing::AssertionResult InOrder(const std::vector<std::string>& moments, const std::vector<std::string>& wanted) {
    size_t at = 0;
    for (const auto& w : wanted) {
        while (at < moments.size() && moments[at] != w) ++at;
        if (at == moments.size()) {
            std::string all;
            for (const auto& m : moments) all += "\n  " + m;
            return ::testing::AssertionFailure() << "no '" << w << "' in order among:" << all;
        }
        ++at;
    }
    return ::testing::AssertionSuccess();
}

class StoryRun : public test::AppRunTest {};

// The demo's first session told as it happens, each line at its time; the same again for the same seed,
// and left out of a quiet run, whose summary still names the achievements.
TEST_F(StoryRun, TheDemoTellsItsMomentsInOrderTheSameEachTimeAndQuietLeavesThemOut) {
    hunt::app::AppOptions o;
    o.input = (Assets() / "input" / "demo.json").string();
    o.seed = 1;
    const Outcome first = Run(o, TempFile("-a.db"));
    ASSERT_EQ(first.code, 0) << first.err;
    const auto lines = Split(first.out);
    const auto moments = Moments(lines);
    EXPECT_TRUE(InOrder(moments, {"scene loaded: Start", "consent: ads consent NotRequired", "consent: data use agreed",
                                  "ad shown: AppOpen", "scene loaded: Garage", "money: +500, wallet 500 saved", "bonus taken: Day1",
                                  "purchase: 150 money, wallet 350 saved", "quest taken: quest_1", "scene loaded: Hunt",
                                  "shot: Deer hit in Body for 100 damage", "kill: Deer",
                                  "achievement unlocked: achievement_deer_doe_first_kill", "quest: quest_1 1/2",
                                  "pick-up: Deer, weight 120, worth 150", "ad shown: Interstitial", "into the car",
                                  "unload: 150 money, wallet 500 saved", "out of the car", "kill: Deer", "quest: quest_1 2/2",
                                  "quest completed: quest_1", "money: +300, wallet 800 saved", "scene loaded: Garage",
                                  "purchase: 600 money, wallet 200 saved", "unlocked: rifle_skin_unlocked_2"}));
    // The first kill's achievement is told once, though the second kill reports it again.
    EXPECT_EQ(std::count(moments.begin(), moments.end(), "achievement unlocked: achievement_deer_doe_first_kill"), 1);
    // Times never go back, and the shot is at its game time.
    double last = 0;
    for (const auto& line : lines) {
        if (Moments({line}).empty()) continue;
        const double t = std::stod(line);
        EXPECT_GE(t, last) << line;
        last = t;
    }
    EXPECT_TRUE(test::Has(first.out, "hunt: achievements: unlocked achievement_deer_doe_first_kill; 10 steps")) << first.out;

    const Outcome again = Run(o, TempFile("-b.db"));
    EXPECT_EQ(Moments(Split(again.out)), moments);

    o.quiet = true;
    const Outcome quiet = Run(o, TempFile("-c.db"));
    EXPECT_TRUE(Moments(Split(quiet.out)).empty()) << quiet.out;
    EXPECT_TRUE(test::Has(quiet.out, "hunt: achievements: unlocked achievement_deer_doe_first_kill; 10 steps")) << quiet.out;
}

// A purchase in the armory is told with the money it took and the wallet's saved money.
TEST_F(StoryRun, APurchaseIsToldWithTheSavedWallet) {
    test::SceneBuild build(test::ShippedScenes());
    const auto prefs = build.Root() / "prefs.db", script = build.Root() / "script.json";
    std::ofstream(script) << R"([{"at": 0, "wait": "in_menu", "timeout": 20},
                                 {"at": 0.1, "press": "UI/Garage/Main/Armory"},
                                 {"at": 0.2, "press": "UI/Armory/Main/Ammo/Buy"}])";
    engine::Prefs::Open(prefs)->SetString(hunt::PlayerMoney::MoneyKey(), hunt::PlayerMoney::Encode(1000));
    hunt::app::AppOptions o;
    o.assets = build.Root().string();
    o.input = script.string();
    const Outcome run = Run(o, prefs);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(InOrder(Moments(Split(run.out)), {"scene loaded: Garage", "purchase: 150 money, wallet 850 saved"}));
}

// The sources one at a time, in a world of the test's own.
class StorySources : public ::testing::Test {
protected:
    std::vector<std::string> Told() const { return Moments(log.Texts()); }

    test::World world;
    test::SavedStore store;
    engine::LogCapture log;
};

TEST_F(StorySources, TheWalletTellsAnUnloadAPurchaseAndOtherMoney) {
    auto& wallet = engine::GameObject::Create("Wallet").AddComponent<hunt::PlayerMoney>();
    StoryLog story;
    hunt::GlobalEvents::OnPlayerUnloadTrunk(150);   // the hunt pays it out after the story hears of it
    wallet.AddMoney(150);
    EXPECT_TRUE(wallet.GetMoney(40));
    wallet.AddMoney(150);   // the same money, but no unload
    hunt::GlobalEvents::OnPlayerUnloadTrunk(0);
    EXPECT_EQ(Told(), (std::vector<std::string>{"unload: 150 money, wallet 150 saved", "purchase: 40 money, wallet 110 saved",
                                                "money: +150, wallet 260 saved", "unload: nothing to pay"}));
}

TEST_F(StorySources, ADailyBonusStageTakenIsToldAfterItsMoney) {
    engine::GameObject::Create("Wallet").AddComponent<hunt::PlayerMoney>();
    auto& stage = engine::GameObject::Create("Day3").AddComponent<hunt::MoneyTimedBonus>();
    stage.money = 700;
    StoryLog story;
    world.Step();
    stage.Earn();
    EXPECT_EQ(Told(), (std::vector<std::string>{"money: +700, wallet 700 saved", "bonus taken: Day3"}));
}

// Cars, trailers, guns and skins share the profile's unlock flags: a flag newly set is an unlock,
// one set again or cleared is none.
TEST_F(StorySources, AnUnlockIsToldOnceWhenItsFlagIsFirstSet) {
    hunt::CarState car;
    car.id = "car_forester";
    hunt::GunState gun;
    gun.id = "rifle";
    StoryLog story;
    car.SetUnlocked(true);
    car.SetUnlocked(true);
    gun.SetSkinUnlocked(2, false);
    gun.SetSkinUnlocked(2, true);
    EXPECT_TRUE(gun.SkinUnlocked(2));
    EXPECT_EQ(Told(), (std::vector<std::string>{"unlocked: car_forester", "unlocked: rifle_skin_unlocked_2"}));
}

TEST_F(StorySources, AQuestIsToldWhenTakenCountedAndCompleted) {
    hunt::Quest quest;
    quest.id = "deer_two";
    quest.count = 2;
    StoryLog story;
    quest.Start();
    quest.ApplyCount();
    quest.ApplyCount();
    quest.ApplyCount();   // past its count: nothing saved, nothing told
    quest.Complete();
    EXPECT_EQ(Told(), (std::vector<std::string>{"quest taken: deer_two", "quest: deer_two 1/2", "quest: deer_two 2/2",
                                                "quest completed: deer_two"}));
}

// Agreeing is told once for the button's two progression events, which still reach the service;
// the platform's answer is told when it changes; a withdrawal is told when the first scene reloads.
TEST_F(StorySources, ConsentIsToldFromTheProgressionTheConsentPlatformAndTheReloadedFirstScene) {
    engine::sdk::RecordingProgressionAnalytics progression;
    engine::sdk::RecordingConsentPlatform platform;
    engine::Prefs::Current().SetInt("Privacy", 1);
    {
        StoryLog story;
        auto& seam = engine::sdk::ProgressionAnalytics::Current();
        seam.AddProgressionEvent(engine::sdk::ProgressionStatus::Start, "NewUserStarted");
        seam.AddProgressionEvent(engine::sdk::ProgressionStatus::Complete, "NewUserStarted");
        platform.status = engine::sdk::ConsentStatus::Required;
        int answered = 0;
        engine::sdk::ConsentPlatform::Current().Update([&](std::optional<std::string>) { ++answered; });
        engine::sdk::ConsentPlatform::Current().LoadAndShowConsentFormIfRequired([&](std::optional<std::string>) { ++answered; });
        engine::sdk::ConsentPlatform::Current().Update([&](std::optional<std::string>) { ++answered; });
        EXPECT_TRUE(engine::sdk::RecordingConsentPlatform::Answer(platform.updates));
        platform.status = engine::sdk::ConsentStatus::Obtained;
        EXPECT_TRUE(engine::sdk::RecordingConsentPlatform::Answer(platform.forms));
        EXPECT_TRUE(engine::sdk::RecordingConsentPlatform::Answer(platform.updates));
        EXPECT_EQ(answered, 3);

        engine::Prefs::Current().SetInt("Privacy", 0);
        engine::Scene start("Start", 0, true);
        engine::SceneManager::sceneLoaded.Raise(start);
        EXPECT_EQ(Told(), (std::vector<std::string>{"consent: data use agreed", "consent: ads consent Required",
                                                    "consent: ads consent Obtained", "consent: data use withdrawn",
                                                    "scene loaded: Start"}));
    }
    EXPECT_EQ(progression.calls, (std::vector<std::string>{"Start NewUserStarted", "Complete NewUserStarted"}));
    EXPECT_EQ(&engine::sdk::ConsentPlatform::Current(), &platform) << "the platform is put back";
}

// An unlock is told once the service accepts it; a refused one is not; steps only count.
TEST_F(StorySources, AnAchievementIsToldWhenTheServiceAcceptsItsUnlock) {
    engine::sdk::RecordingGameServices services;
    StoryLog story;
    auto& seam = engine::sdk::GameServices::Current();
    seam.ReportProgress("first_kill", 100, nullptr);
    seam.ReportProgress("half_way", 50, nullptr);
    seam.IncrementAchievement("hunter", 2, nullptr);
    services.reportResult = false;
    seam.ReportProgress("refused", 100, nullptr);
    seam.IncrementAchievement("hunter", 1, nullptr);
    EXPECT_EQ(Told(), (std::vector<std::string>{"achievement unlocked: first_kill"}));
    EXPECT_EQ(story.SummaryLines(), (std::vector<std::string>{"hunt: achievements: unlocked first_kill; 2 steps"}));
    EXPECT_EQ(services.Reports().size(), 5u) << "every call reaches the service";
}

// A full-screen ad is told as it opens, and the game's own handlers still run.
TEST_F(StorySources, AnAdIsToldAsItOpens) {
    engine::sdk::RecordingMobileAds ads;
    StoryLog story;
    std::shared_ptr<engine::sdk::FullScreenAd> held;
    engine::sdk::MobileAds::Current().Load(engine::sdk::AdFormat::Rewarded, "unit",
                                           [&](std::shared_ptr<engine::sdk::FullScreenAd> ad, std::optional<engine::sdk::AdError>) { held = ad; });
    ASSERT_EQ(ads.loads.size(), 1u);
    auto loaded = std::make_shared<engine::sdk::RecordingMobileAds::Ad>(engine::sdk::AdFormat::Rewarded, "unit");
    ads.loads[0].done(loaded, std::nullopt);
    ASSERT_NE(held, nullptr);
    int opened = 0, closed = 0;
    held->events.onOpened = [&] { ++opened; };
    held->events.onClosed = [&] { ++closed; };
    held->Show(nullptr);
    EXPECT_TRUE(Told().empty()) << "shown is when it opens";
    loaded->Open();
    loaded->Close();
    EXPECT_EQ(Told(), (std::vector<std::string>{"ad shown: Rewarded"}));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}

// A shot names the zone it hit and the damage it dealt there, the killing one too (more than the
// health left); a trap's kill and the car are told from the bus.
TEST(StoryBus, AShotNamesItsZoneAndDamageAndATrapKillAndTheCarAreTold) {
    test::AnimalWorld world;
    engine::LogCapture log;
    StoryLog story;
    auto& deer = world.MakeAnimal({0, 0, 10}, std::function<void(hunt::Animal&)>([](hunt::Animal& a) {
                                      a.animalType = hunt::AnimalType::Deer;
                                      a.maxHealth = a.currentHealth = 500;
                                  }));
    hunt::AnimalHit* head = test::ZoneOf(deer, hunt::HitType::HEAD);
    ASSERT_NE(head, nullptr);
    for (int shot = 0; shot < 2; ++shot) {
        world.Fire(head->transform().position() - engine::Vector3{0, 0, 5}, {0, 0, 1}, nullptr, 100);
        world.Step();
    }
    auto& wolf = world.MakeAnimal({30, 0, 10}, std::function<void(hunt::Animal&)>([](hunt::Animal& a) {
                                      a.animalType = hunt::AnimalType::Wolf;
                                  }));
    wolf.currentHealth = 0;
    auto& trap = test::HuntWorld::Inactive("Trap").AddComponent<hunt::Trap>();
    hunt::GlobalEvents::OnTrapActivated(trap, wolf.gameObject().AddComponent<hunt::AnimalAttackEntity>());
    hunt::GlobalEvents::OnPlayerInCar(true);
    hunt::GlobalEvents::OnPlayerInCar(false);
    EXPECT_EQ(Moments(log.Texts()), (std::vector<std::string>{"shot: Deer hit in Head for 300 damage", "shot: Deer hit in Head for 300 damage",
                                                             "kill: Deer", "kill: Wolf in a trap", "into the car", "out of the car"}));
}

TEST(StoryLine, BeginsWithTheGameTimeRightAligned) {
    EXPECT_EQ(StoryLog::Line(12.345, "kill: Deer"), "  12.35 s  kill: Deer");
    EXPECT_EQ(StoryLog::Line(0, "scene loaded: Start"), "   0.00 s  scene loaded: Start");
}

}  // namespace
