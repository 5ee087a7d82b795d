/*
 * Runs the shipped row of daily bonus stages against a clock the tests set by hand. A test puts
 * the saved stage and last collection time in place, or moves the clock with Elapsed, then steps
 * the world so that the controller's timer compares the two. A stage opens once more than 24 h
 * have passed, and from 48 h the row begins again at its first stage. Collecting goes through the
 * stage's button, which gives the bonus and saves the time and the next stage. Row turns the
 * visible state into seven letters, so one comparison covers the whole row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Instantiate.h"
#include "engine/data/Prefs.h"
#include "engine/data/PrefsArray.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "game/hunt/catalogues/CarsSettings.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/hunt/prefs/GenerateTag.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/interface/bonus/TimedBonusController.h"
#include "game/interface/bonus/CarTimedBonusStage.h"
#include "game/interface/bonus/GunTimedBonusStage.h"
#include "game/interface/bonus/MoneyTimedBonus.h"
#include "game/interface/bonus/TrailerTimedBonusStage.h"
#include "tests/support/SavedStore.h"
#include "tests/support/UiWorld.h"

using engine::GameObject;
using hunt::TimedBonusController;

namespace {

constexpr int64_t kPeriod = TimedBonusController::BONUS_PERIOD;
// One tick is 100 ns. The low 32 bits of this value have their top bit set, so the low half is
// stored as a negative int, the case where a careless join would go wrong.
constexpr int64_t kNow = 638'400'000'000'000'000;

class DailyBonusTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.clock.SetUtcTicks(kNow);
        // PlayerMoney must exist before a money stage is collected; without it the stage logs
        // NO_WALLET and saves nothing.
        wallet = &GameObject::Create("Wallet").AddComponent<hunt::PlayerMoney>();
    }
    // The shipped row of stages, as a menu scene holds it.
    TimedBonusController& Shipped() {
        auto* tpl = engine::Resources::Load<GameObject>("Bonus/DailyBonus");
        EXPECT_NE(tpl, nullptr);
        GameObject* copy = engine::Instantiate(*tpl, &world.canvasObject.transform());
        return *copy->GetComponent<TimedBonusController>();
    }
    // Which stages show what: "e" collectable, "x" collected, "d" the day label.
    static std::string Row(const TimedBonusController& c) {
        std::string out;
        for (auto& ref : c.stages) {
            auto* s = ref.Get();
            // The first match wins, so a collectable stage reads as "e" whatever else it shows,
            // and "?" means that none of the three objects is active. With stage 0 collected and
            // stage 1 open the row is "xeddddd".
            out += s->earn->activeSelf() ? 'e' : s->earned->activeSelf() ? 'x' : s->dayText->activeSelf() ? 'd' : '?';
        }
        return out;
    }
    static bool Collect(TimedBonusController& c, int stage) {
        // The result tells that the press went through, not that a bonus was given: it is true
        // even when there is no wallet to pay into.
        return c.stages[static_cast<size_t>(stage)]->earn->GetComponent<engine::ui::Button>()->Press();
    }
    // Counts from the saved collection time, not from the present clock, so a second call replaces
    // the first instead of adding to it.
    void Elapsed(int64_t ticks) { world.clock.SetUtcTicks(TimedBonusController::LastBonusTime() + ticks); }

    test::UiWorld world;
    test::SavedStore store;
    hunt::PlayerMoney* wallet = nullptr;
};

TEST_F(DailyBonusTest, TheLastCollectionIsSavedAsTwoIntsUnderTheHashedKey) {
    // 148'639'082 x 2^32 leaves 3'902'537'728 of kNow. That is above the int range, so it is kept
    // as 3'902'537'728 - 2^32 = -392'429'568, and Join has to undo the sign.
    EXPECT_EQ(engine::PrefsArray::Low(kNow), -392'429'568);
    EXPECT_EQ(engine::PrefsArray::High(kNow), 148'639'082);
    EXPECT_EQ(engine::PrefsArray::Join(-392'429'568, 148'639'082), kNow);
    EXPECT_EQ(TimedBonusController::LastBonusTime(), 0) << "nothing saved";
    TimedBonusController::SetLastBonusTime(kNow);
    store.Reopen();
    const std::string key = hunt::GenerateTag::Key("daily_bonus");
    EXPECT_EQ(TimedBonusController::TimeKey(), key);
    EXPECT_EQ(engine::Prefs::Current().GetInt(key + "_lowBits"), -392'429'568);
    EXPECT_EQ(engine::Prefs::Current().GetInt(key + "_highBits"), 148'639'082);
    EXPECT_EQ(TimedBonusController::LastBonusTime(), kNow);
    EXPECT_EQ(TimedBonusController::StageKey(), hunt::GenerateTag::Key("daily_bonus_stage"));
}

TEST_F(DailyBonusTest, AStageUnlocksOnlyAfterMoreThanADayAndTheRowStartsOverAtTwoDays) {
    auto* row = &Shipped();
    ASSERT_EQ(row->stages.size(), 7u);
    std::vector<bool> availability;
    // Added before the first step, because that frame already raises the first "true".
    row->onBonusAvailable.AddListener([&](bool on) { availability.push_back(on); });
    EXPECT_EQ(Row(*row), "ddddddd");
    world.Step();
    EXPECT_EQ(Row(*row), "edddddd") << "a fresh install: the first stage one frame after enabling";
    EXPECT_TRUE(row->mainUI->IsShown());
    EXPECT_TRUE(world.log.Contains("Unlock stage 0"));

    ASSERT_TRUE(Collect(*row, 0));
    EXPECT_EQ(wallet->Money(), 500);
    EXPECT_EQ(Row(*row), "xdddddd");
    EXPECT_EQ(availability, (std::vector<bool>{true, false}));
    world.RunFor(1.0);
    EXPECT_EQ(row->timeText->text, "23:59:59");

    store.Reopen();
    EXPECT_EQ(TimedBonusController::SavedBonusStage(), 1);
    Destroy(&row->gameObject());
    world.Step();
    row = &Shipped();
    // 200'000 ticks are 0.02 s, the length of one default step, so the check in the next frame
    // sees a difference of exactly one period.
    Elapsed(kPeriod - 200'000);   // exactly a day at the first timer step, a frame on
    world.Step();
    ASSERT_EQ(TimedBonusController::BonusUnlockTime(), kPeriod);
    EXPECT_EQ(Row(*row), "xdddddd") << "exactly 24 h is not more than 24 h";
    EXPECT_EQ(row->timeText->text, "0:00:00");
    Elapsed(kPeriod + 1);
    // The timer is already running here, so it gets a full second to reach its next check; one
    // frame is enough only just after enabling.
    world.RunFor(1.0);
    EXPECT_EQ(Row(*row), "xeddddd");

    Elapsed(2 * kPeriod - 200'000);
    // Switching the object off and on restarts the timer, which brings the check at exactly 48 h
    // into the next frame.
    row->gameObject().SetActive(false);
    row->gameObject().SetActive(true);
    world.Step();
    ASSERT_EQ(TimedBonusController::BonusUnlockTime(), 2 * kPeriod);
    EXPECT_EQ(Row(*row), "edddddd") << "48 h: the row starts over";
    EXPECT_EQ(TimedBonusController::SavedBonusStage(), 0);
}

TEST_F(DailyBonusTest, CollectingGivesOnceAdvancesOnceAndWrapsAfterTheLastStage) {
    hunt::TimedBonusController::SetBonusStage(6);   // the car, the last stage
    // One tick more than a day, the smallest wait that opens a stage.
    TimedBonusController::SetLastBonusTime(kNow - kPeriod - 1);
    auto& row = Shipped();
    world.Step();
    EXPECT_EQ(Row(row), "xxxxxxe");
    // Enabling a second time must not hook the button up twice. Two handlers would carry the saved
    // stage from 6 to 0 and on to 1, and the check for 0 below would fail.
    row.gameObject().SetActive(false);
    row.gameObject().SetActive(true);
    world.Step();
    ASSERT_TRUE(Collect(row, 6));
    EXPECT_EQ(TimedBonusController::SavedBonusStage(), 0) << "advanced by one, wrapped";
    EXPECT_TRUE(hunt::CarsSettings::Instance()->FindById("car_tundra_crawler")->Unlocked());
    EXPECT_EQ(TimedBonusController::LastBonusTime(), engine::Time::UtcNowTicks());
}

TEST_F(DailyBonusTest, ItemStagesShowAndUnlockTheirItemAndAnUnknownItemStillMovesTheRowOn) {
    auto& row = Shipped();
    // The reference casts throw if the shipped row has another kind of stage at these places, so
    // they also check its order.
    auto& gun = dynamic_cast<hunt::GunTimedBonusStage&>(*row.stages[2]);
    auto& trailer = dynamic_cast<hunt::TrailerTimedBonusStage&>(*row.stages[4]);
    EXPECT_EQ(gun.nameText->text, "gun_marksman") << "no language manager: the text id as it stands";
    EXPECT_EQ(trailer.nameText->text, "trailer_heavy");
    EXPECT_EQ(dynamic_cast<hunt::MoneyTimedBonus&>(*row.stages[1]).moneyText->text, "1000");

    // OnEarn is called directly, which leaves out the button and the timer: neither stage has been
    // unlocked at this point.
    ASSERT_TRUE(gun.OnEarn());
    ASSERT_TRUE(trailer.OnEarn());
    EXPECT_TRUE(hunt::ZavuravGunsSettings::Instance()->FindById("marksman")->Unlocked());
    EXPECT_TRUE(hunt::CarsSettings::Instance()->FindTrailerById("trailer_heavy")->Unlocked());
    gun.gunId = "no_such_gun";
    EXPECT_TRUE(gun.OnEarn()) << "nothing to unlock, the row still advances";
}

TEST_F(DailyBonusTest, BadStatesStaySafe) {
    // A clock set back before the last collection: blocked, with more than a day to wait.
    TimedBonusController::SetLastBonusTime(kNow + kPeriod);
    TimedBonusController::SetBonusStage(3);
    auto* row = &Shipped();
    world.RunFor(1.0);
    EXPECT_EQ(Row(*row), "xxxdddd");
    // The clock stands a day before the saved time, so the wait is 24 h + 24 h = 48 h, less the
    // second that has just run.
    EXPECT_EQ(row->timeText->text, "47:59:59");

    // A saved stage beyond the row: its last stage.
    TimedBonusController::SetLastBonusTime(0);
    TimedBonusController::SetBonusStage(40);
    row->gameObject().SetActive(false);
    row->gameObject().SetActive(true);
    world.RunFor(1.0);
    EXPECT_EQ(TimedBonusController::SavedBonusStage(), 0) << "more than 48 h since year 1";
    TimedBonusController::SetBonusStage(-5);
    EXPECT_EQ(row->BonusStage(), 0);
    // Clears the availability left by the unlock above, so that the next timer check starts from a
    // locked row.
    row->SetDailyBonusAvailable(false);
    // Ten ticks over a day opens a stage yet stays far below 48 h. The row is therefore not reset,
    // and stage 40 is brought down to 6, the last of seven, and saved.
    TimedBonusController::SetLastBonusTime(engine::Time::UtcNowTicks() - kPeriod - 10);
    TimedBonusController::SetBonusStage(40);
    world.RunFor(1.0);
    EXPECT_EQ(TimedBonusController::SavedBonusStage(), 6);

    // No wallet: logged, nothing saved, the stage stays to be collected.
    const int64_t before = TimedBonusController::LastBonusTime();
    Destroy(&wallet->gameObject());
    TimedBonusController::SetBonusStage(0);
    row->UnlockStage(0);
    world.Step();
    ASSERT_TRUE(Collect(*row, 0));
    EXPECT_TRUE(world.log.Contains(hunt::MoneyTimedBonus::NO_WALLET));
    EXPECT_EQ(TimedBonusController::LastBonusTime(), before);
    EXPECT_EQ(TimedBonusController::SavedBonusStage(), 0);
    EXPECT_TRUE(row->IsDailyBonusAvailable());

    // No stages at all: idle.
    auto& empty = test::HuntWorld::Inactive("Empty").AddComponent<TimedBonusController>();
    // Enabled only after the component is in place and with its stage list still empty, so the
    // timer and UnlockStage both meet a row without stages.
    empty.gameObject().SetActive(true);
    world.RunFor(1.0);
    empty.UnlockStage(0);
    EXPECT_FALSE(empty.IsDailyBonusAvailable());
    EXPECT_TRUE(world.log.Contains(TimedBonusController::NO_STAGES));
}

TEST(DailyBonusTimer, TheCountdownIsReckonedInSinglePrecision) {
    struct Case {
        int64_t ticks;
        const char* text;
    };
    // Negative time gives no text, and hours run on past 24 instead of turning into days. Near
    // 864'000'000'000 ticks neighbouring floats lie 65'536 ticks apart, about 6.5 ms, so the
    // positive cases are whole seconds, where that rounding can't blur which second is meant.
    const Case cases[] = {{-1, ""}, {0, "0:00:00"}, {kPeriod, "24:00:00"}, {kPeriod - 10'000'000, "23:59:59"},
                          {2 * kPeriod, "48:00:00"}, {35'990'000'000, "0:59:59"}};
    for (const Case& c : cases) EXPECT_EQ(TimedBonusController::TimerText(c.ticks), c.text) << c.ticks;
}

}  // namespace
