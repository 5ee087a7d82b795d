// Runs on one profile after another: a returning player is not asked for consent again and waits
// for the next day's bonus; a player who withdrew consent sends nothing while playing on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/AppOptions.h"
#include "app/LocalServices.h"
#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "engine/data/SceneManager.h"
#include "engine/sdk/AnalyticsFile.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/interface/bonus/TimedBonusController.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "tests/support/AppRun.h"
#include "tests/support/HuntWorld.h"
#include "tests/support/ShippedBuild.h"

using namespace hunt::app;
using hunt::TimedBonusController;
using test::Has;

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;

// Runs on one profile of the test's own, with the files the local services keep beside it.
class ProfileRuns : public test::AppRunTest {
protected:
    void SetUp() override { UseProfile(""); }
    // A fresh profile named after the test and `name`.
    void UseProfile(const std::string& name) {
        prefs = TempFile(name + ".db");
        TempFile(name + "-analytics.jsonl");
        TempFile(name + "-achievements.db");
    }
    Outcome Run(const std::string& script) {
        const auto file = TempFile("-script.json");
        std::ofstream(file) << script;
        AppOptions o;
        o.input = file.string();
        return AppRunTest::Run(o, prefs);
    }
    // Reads (and may change) the saved profile between runs.
    template <class F>
    auto WithProfile(F f) {
        engine::Prefs::SetCurrent(engine::Prefs::Open(prefs));
        auto result = f(engine::Prefs::Current());
        engine::Prefs::SetCurrent(nullptr);
        return result;
    }
    int Money() {
        return WithProfile([](engine::Prefs& p) {
            return hunt::PlayerMoney::Decode(p.GetString(hunt::PlayerMoney::MoneyKey(), "")).value_or(-1);
        });
    }
    int Stage() {
        return WithProfile([](engine::Prefs&) { return TimedBonusController::SavedBonusStage(); });
    }
    std::vector<engine::Json> Analytics() const {
        return engine::sdk::AnalyticsFile::Read(LocalServices::AnalyticsPath(prefs));
    }
    size_t NewUserReports() const {
        const auto lines = Analytics();
        return std::count_if(lines.begin(), lines.end(), [](const engine::Json& j) {
            return j.value("service", "") == "progression" && j.dump().find("NewUserStarted") != std::string::npos;
        });
    }

    std::filesystem::path prefs;
};

TEST_F(ProfileRuns, ASecondRunIsAReturningPlayerNotAskedAgainWhoseBonusWaitsForItsDay) {
    // First start: consent asked and given, the first day's bonus taken in the menu.
    const Outcome first = Run(R"([{"at": 1, "press": "Consent/Panel/Agree"},
                                  {"at": 1.1, "wait": "in_menu", "timeout": 20},
                                  {"at": 0.5, "press": "UI/DailyBonus/Panel/Day1/Earn"}])");
    ASSERT_EQ(first.code, 0) << first.out << first.err;
    EXPECT_TRUE(Has(first.out, "Unlock stage 0\n")) << first.out;
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(Stage(), 1);
    EXPECT_EQ(NewUserReports(), 2u);   // start and complete
    EXPECT_TRUE(std::filesystem::exists(LocalServices::AchievementsPath(prefs)));
    const int64_t taken = WithProfile([](engine::Prefs&) { return TimedBonusController::LastBonusTime(); });
    EXPECT_GT(taken, 0);

    // Back the same day: the panel never shows (its button is waited for until the menu, then it
    // is not there), analytics go on under the stored answer, the next day's stage stays shut.
    const Outcome asked = Run(R"([{"at": 0.5, "press": "Consent/Panel/Agree"}])");
    EXPECT_EQ(asked.code, 1) << asked.out;
    EXPECT_TRUE(Has(asked.err, R"(no active button at "Consent/Panel/Agree")")) << asked.err;
    EXPECT_TRUE(Has(asked.out, "Enabling data collection.\n"));
    const Outcome early = Run(R"([{"at": 0, "wait": "in_menu", "timeout": 20},
                                  {"at": 2.5, "press": "UI/DailyBonus/Panel/Day2/Earn"}])");
    EXPECT_EQ(early.code, 1) << early.out;
    EXPECT_TRUE(Has(early.err, R"(no active button at "UI/DailyBonus/Panel/Day2/Earn")")) << early.err;
    EXPECT_FALSE(Has(early.out, "Unlock stage")) << early.out;
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(Stage(), 1);
    EXPECT_EQ(NewUserReports(), 2u) << "consent is asked once";

    // A day and a minute later the second stage opens and pays.
    WithProfile([&](engine::Prefs&) {
        TimedBonusController::SetLastBonusTime(taken - TimedBonusController::BONUS_PERIOD - 60 * kTicksPerSecond);
        return 0;
    });
    const Outcome nextDay = Run(R"([{"at": 0, "wait": "in_menu", "timeout": 20},
                                    {"at": 2.5, "press": "UI/DailyBonus/Panel/Day2/Earn"}])");
    ASSERT_EQ(nextDay.code, 0) << nextDay.out << nextDay.err;
    EXPECT_TRUE(Has(nextDay.out, "Unlock stage 1\n")) << nextDay.out;
    EXPECT_EQ(Money(), 1500);
    EXPECT_EQ(Stage(), 2);
    EXPECT_EQ(NewUserReports(), 2u);
}

// The returning player's menu as it stands: the countdown runs down to the next stage, which
// opens with its panel once the saved time lies more than a day back.
TEST(ReturningMenu, TheCountdownRunsUntilTheDayHasPassedAndTheNextStageOpens) {
    test::HuntWorld world;
    engine::Prefs::Current().SetInt(hunt::AnalyticsConsent::PRIVACY_KEY, 1);
    engine::Prefs::Current().SetInt("garage_tutorial", 1);
    TimedBonusController::SetBonusStage(1);
    TimedBonusController::SetLastBonusTime(engine::Time::UtcNowTicks() - 3600 * kTicksPerSecond);
    ASSERT_TRUE(engine::SceneManager::LoadBuildList());
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(test::kMenuScene));
    auto active = [](const char* path) {
        engine::GameObject* go = engine::ui::EventSystem::ObjectAt(path);
        return go && go->activeInHierarchy();
    };
    auto label = [] {
        engine::GameObject* go = test::HuntWorld::Find("UI/DailyBonus/Panel/Time");
        auto* text = go ? go->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text : std::string("(no label)");
    };
    world.RunFor(1.05);
    EXPECT_FALSE(active("UI/DailyBonus/Panel"));
    EXPECT_FALSE(active("UI/Garage/Main/Bonus/Badge"));
    const std::string before = label();
    EXPECT_EQ(before.rfind("22:59:", 0), 0u) << before;
    world.RunFor(2);
    EXPECT_NE(label(), before) << "the countdown runs";
    EXPECT_TRUE(engine::ui::EventSystem::PressButton("UI/Garage/Main/Bonus"));
    world.StepFrames(2);
    EXPECT_TRUE(active("UI/DailyBonus/Panel/Day1/Earned"));
    EXPECT_FALSE(active("UI/DailyBonus/Panel/Day2/Earn"));

    TimedBonusController::SetLastBonusTime(engine::Time::UtcNowTicks() - TimedBonusController::BONUS_PERIOD - kTicksPerSecond);
    world.RunFor(1.05);
    EXPECT_TRUE(active("UI/DailyBonus/Panel/Day2/Earn"));
    EXPECT_EQ(label(), "0:00:00");
    EXPECT_TRUE(engine::ui::EventSystem::PressButton("UI/DailyBonus/Panel/Day2/Earn"));
    EXPECT_EQ(TimedBonusController::SavedBonusStage(), 2);
}

// Withdrawn on the first scene's panel, then played on through the menu and a hunt: not one line
// reaches the analytics file. The same run agreeing writes the hunt's events.
TEST_F(ProfileRuns, ARunThatWithdrawsConsentSendsNothingWhilePlayingOn) {
    auto script = [](const char* button) {
        return fmt::format(R"([{{"at": 1, "press": "Consent/Panel/{}"}},
            {{"at": 1.1, "wait": "in_menu", "timeout": 20}},
            {{"at": 0.5, "press": "UI/DailyBonus/Panel/Day1/Earn"}},
            {{"at": 0.6, "press": "UI/Garage/Main/Hunt"}},
            {{"at": 0.7, "wait": "in_hunt", "timeout": 10}},
            {{"at": 1.0, "aim": "animal"}}, {{"at": 1.2, "button": "HUD/FPSCanvas/Fire", "hold": 0.1}},
            {{"at": 2.5, "aim": "animal"}}, {{"at": 2.6, "button": "HUD/FPSCanvas/Fire", "hold": 0.1}},
            {{"at": 4.0, "aim": "animal"}}, {{"at": 4.1, "button": "HUD/FPSCanvas/Fire", "hold": 0.1}},
            {{"at": 4.2, "wait": "animal_dead", "timeout": 10}},
            {{"at": 0.5, "aim": "carcass"}}, {{"at": 0.6, "move": [0, 1]}},
            {{"at": 0.7, "wait": "animal_in_reach", "timeout": 40}},
            {{"at": 0.0, "move": [0, 0]}}, {{"at": 0.2, "press": "HUD/FPSCanvas/Catch"}},
            {{"at": 0.3, "wait": "trunk_loaded", "timeout": 2}}])",
                           button);
    };
    const Outcome withdrawn = Run(script("Withdraw"));
    ASSERT_EQ(withdrawn.code, 0) << withdrawn.out << withdrawn.err;
    EXPECT_TRUE(Has(withdrawn.out, "kill: Deer")) << withdrawn.out;
    EXPECT_EQ(WithProfile([](engine::Prefs& p) { return p.GetInt(hunt::AnalyticsConsent::PRIVACY_KEY, -1); }), 0);
    EXPECT_TRUE(Analytics().empty());
    EXPECT_FALSE(Has(withdrawn.out, "hunt: analytics:")) << withdrawn.out;
    EXPECT_FALSE(Has(withdrawn.out, "Enabling data collection.")) << withdrawn.out;

    UseProfile("-agreed");
    const Outcome agreed = Run(script("Agree"));
    ASSERT_EQ(agreed.code, 0) << agreed.out << agreed.err;
    const auto lines = Analytics();
    auto sent = [&](const char* event) {
        return std::any_of(lines.begin(), lines.end(), [&](const engine::Json& j) { return j.value("event", "") == event; });
    };
    EXPECT_TRUE(sent("kill_animal"));
    EXPECT_TRUE(sent("catch_animal"));
    EXPECT_TRUE(sent("use_gun"));
}

}  // namespace
