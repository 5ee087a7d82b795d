// The README's demo as a first session on a fresh profile, its outcome read back from the saved
// profile and the analytics file beside it: what the player agreed to, took, bought, finished and
// unlocked is there after the run, and the services heard of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/LocalServices.h"
#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "engine/sdk/AnalyticsFile.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/interface/bonus/TimedBonusController.h"
#include "game/interface/quests/Quests.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "tests/support/AnimalWorld.h"
#include "tests/support/AppRun.h"

using namespace hunt::app;

namespace {

using test::Has;

// The rifle's pack on a fresh profile: four clips of five.
constexpr int kFreshRounds = 20;
constexpr int kClip = 5;

class FirstSession : public test::AppRunTest {
protected:
    // The saved profile opened as the game's menus would, with the shipped catalogues.
    template <class F>
    void WithProfile(F&& f) {
        {
            test::HuntWorld world;
            engine::Prefs::SetCurrent(engine::Prefs::Open(prefs));
            f();
        }
        engine::Prefs::SetCurrent(nullptr);
    }
    // "<event> <parameters>" or "<status> <progression>" for each line of the analytics file.
    std::vector<std::string> Sent() const {
        std::vector<std::string> lines;
        for (const auto& j : engine::sdk::AnalyticsFile::Read(LocalServices::AnalyticsPath(prefs))) {
            std::string line = j.contains("event") ? j.value("event", "") : j.value("status", "");
            for (const char* part : {"parameters", "progression"})
                if (j.contains(part)) line += " " + j[part].dump();
            lines.push_back(std::move(line));
        }
        return lines;
    }

    std::filesystem::path prefs = TempFile("-prefs.db");
    std::filesystem::path analytics = TempFile("-prefs-analytics.jsonl");
    std::filesystem::path achievements = TempFile("-prefs-achievements.db");
};

TEST_F(FirstSession, TheDemoAgreesTakesTheBonusBuysFinishesAQuestAndUnlocksASkin) {
    AppOptions o;
    o.input = (Assets() / "input" / "demo.json").string();
    o.seed = 1;
    int shots = 0;
    auto onShoot = hunt::GlobalEvents::onShoot.Subscribe([&](hunt::GunBehaviour&, engine::Vector3) { ++shots; });
    // A simulated run's clock starts where a manual clock does and runs on game time.
    const int64_t start = engine::ManualClock().UtcTicks();
    auto at = [&](double seconds) { return start + static_cast<int64_t>(seconds * engine::TicksPerSecond); };
    const Outcome run = Run(o, prefs);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "ending in scene 'Garage'")) << run.out;
    EXPECT_TRUE(Has(run.out, "hunt: money 0 before, 200 after (+200)\n")) << run.out;

    WithProfile([&] {
        auto& store = engine::Prefs::Current();
        EXPECT_EQ(store.GetInt(hunt::AnalyticsConsent::PRIVACY_KEY, -1), 1);
        // 500 from the bonus, 150 for rounds, 150 for the first deer, 300 for the quest, 600 for the skin.
        EXPECT_EQ(hunt::PlayerMoney::Decode(store.GetString(hunt::PlayerMoney::MoneyKey())), 200);
        EXPECT_EQ(hunt::TimedBonusController::SavedBonusStage(), 1) << "the first day taken: the second is next";
        // Taken in the menu, after the splash's 8.5 s and before the hunt.
        const int64_t bonusTime = hunt::TimedBonusController::LastBonusTime();
        EXPECT_GT(bonusTime, at(8.5));
        EXPECT_LT(bonusTime, at(13));

        const hunt::Quest& quest = *hunt::Quests::Instance()->findById("quest_1");
        EXPECT_TRUE(quest.Completed());
        EXPECT_GT(quest.LastCompletedDate(), bonusTime);
        EXPECT_LT(quest.LastCompletedDate(), at(70));
        EXPECT_EQ(hunt::PlayerInfo::ActiveQuest(), "");

        const hunt::GunState& rifle = hunt::ZavuravGunsSettings::Instance()->guns.at(0);
        EXPECT_EQ(rifle.id, "rifle");
        EXPECT_GT(shots, 0);
        EXPECT_EQ(rifle.Ammo(), kFreshRounds + kClip - shots) << "a clip bought, a round for each shot";
        EXPECT_TRUE(rifle.SkinUnlocked(2));
        EXPECT_FALSE(rifle.SkinUnlocked(1)) << "the ad skin was not touched";
    });

    const std::vector<std::string> sent = Sent();
    auto index = [&](const std::string& line) { return std::find(sent.begin(), sent.end(), line) - sent.begin(); };
    const auto n = static_cast<long>(sent.size());
    const long started = index(R"(Start ["NewUserStarted"])"), completed = index(R"(Complete ["NewUserStarted"])"),
               taken = index(R"(quest_start {"quest":"quest_1"})"), finished = index(R"(quest_finish {"quest":"quest_1"})"),
               unlocked = index(R"(unlock_skin {"skin":"rifle : "})");
    for (long i : {started, completed, taken, finished, unlocked}) EXPECT_LT(i, n) << ::testing::PrintToString(sent);
    EXPECT_LT(started, completed);
    EXPECT_LT(completed, taken);
    EXPECT_LT(taken, finished);
    EXPECT_LT(finished, unlocked);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), R"(kill_animal {"animal":"Deer"})"), 2);
    EXPECT_TRUE(Has(run.out, fmt::format("hunt: analytics: {} events written\n", sent.size()))) << run.out;
}

}  // namespace
