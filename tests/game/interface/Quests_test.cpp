/*
 * Follows quests from the catalogue through saved progress, the board, the preview card, the HUD
 * tracker and the minimap, and checks what ends up in the preferences, the wallet and the
 * analytics. A quest's count and completion time live in the preferences under keys made from its
 * id, and the id of the running quest is kept in PlayerInfo, so the board and the tracker meet
 * through that saved state and not through each other. Tests fill the catalogue and set the clock
 * first, then build the interface objects, because those read their quest when they are enabled.
 * Game events are raised by hand through GlobalEvents, which makes the order of damage and event
 * part of each test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/data/Prefs.h"
#include "engine/sdk/EngineAnalytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/hunt/animals/AnimalAttackEntity.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/hunt/traps/Trap.h"
#include "game/interface/minimap/AnimalMapProjector.h"
#include "game/interface/quests/QuestController.h"
#include "game/interface/quests/QuestPreview.h"
#include "game/interface/quests/Quests.h"
#include "game/interface/quests/QuestsUIController.h"
#include "game/services/ads/AdsStarter.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "tests/support/AdsFront.h"
#include "tests/support/AnimalWorld.h"
#include "tests/support/SavedStore.h"
#include "tests/support/UiWorld.h"

using engine::GameObject;
using hunt::AnimalType;
using hunt::PlayerInfo;
using hunt::Quest;
using hunt::QuestType;
using hunt::Quests;

namespace {

// Ticks are 100 ns, so 24 h would be 864,000,000,000. The lock is reckoned in float, which near an
// hour's 36,000,000,000 ticks can hold only multiples of 4,096: the hour becomes 35,999,997,952,
// and 24 of those make this day, 49,152 ticks or about 4.9 ms short. The unlock tests check to the
// single tick, so a rounder figure here would fail them.
constexpr int64_t kDay = 863'999'950'848;    // 24 h as the lock reckons it
constexpr int64_t kHour = 35'999'997'952;

// Fields not set here keep the Quest defaults, and the tests lean on them: a quest made this way
// can be repeated and is locked for 24 h once completed. An empty target list means that any kind
// of animal counts.
Quest MakeQuest(std::string id, QuestType type, int count, std::vector<AnimalType> targets = {}, int reward = 100) {
    Quest q;
    q.id = std::move(id);
    q.type = type;
    q.count = count;
    q.targets = std::move(targets);
    q.reward = reward;
    return q;
}

// A world whose catalogue holds the test's quests, with a wallet, recording analytics and ads.
class QuestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        catalogue = Quests::Instance();
        engine::Prefs::Current().SetInt(hunt::AnalyticsConsent::PRIVACY_KEY, 1);   // analytics are sent once agreed
        // Stops the test before its body runs, since the tests dereference the catalogue without
        // asking.
        ASSERT_NE(catalogue, nullptr);
    }
    // Replaces the whole vector, so a pointer or reference to a quest taken earlier is left
    // dangling. Call it first and take references afterwards.
    void Use(std::vector<Quest> list) { catalogue->quests = std::move(list); }
    // Made on first use, so tests without a reward run without a wallet. A test that pays out
    // through the tracker calls this once beforehand just to have one in the world.
    hunt::PlayerMoney& Wallet() {
        if (!wallet) wallet = &GameObject::Create("Wallet").AddComponent<hunt::PlayerMoney>();
        return *wallet;
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        // Each event becomes one string such as "quest_start quest_deer", which lets a test
        // compare names, quests and order in one go. at() throws if an event was sent without its
        // quest.
        for (auto& [name, params] : analytics.events) out.push_back(name + " " + params.at("quest"));
        return out;
    }
    void At(int64_t ticks) { world.clock.SetUtcTicks(ticks); }

    // The order of the members matters: ads is built from world, so world has to be constructed
    // before it and destroyed after it.
    test::AnimalWorld world;
    test::SavedStore store;
    engine::sdk::RecordingEngineAnalytics analytics;
    test::AdsFront ads{world};
    Quests* catalogue = nullptr;
    hunt::PlayerMoney* wallet = nullptr;
};

TEST_F(QuestsTest, TheShippedCatalogueKeysAQuestUnderItsHashAndTheCompletionTimeBesideIt) {
    const Quest* quest = catalogue->findById("quest_1");
    ASSERT_NE(quest, nullptr);
    // Saved progress is found again only through this string. If the hash or the suffix changed,
    // the progress in existing saves would no longer be read.
    EXPECT_EQ(quest->Key(), "2013185856");
    EXPECT_EQ(quest->CompletedKey(), "2013185856_completed");
    EXPECT_EQ(catalogue->findById(""), nullptr);
    EXPECT_EQ(catalogue->findById("quest_99"), nullptr);

    EXPECT_EQ(quest->CompletedCount(), 0);
    EXPECT_TRUE(quest->Available()) << "never started";
    quest->Start();
    quest->ApplyCount();
    // Reopening the store before reading shows that the value was really saved and not just held
    // in memory. The fallback of -9 is a value no quest stores, so a missing key cannot pass for a
    // count.
    store.Reopen();
    EXPECT_EQ(engine::Prefs::Current().GetInt("2013185856", -9), 1);
    At(638'400'000'000'000'000);
    quest->Complete();
    store.Reopen();
    // -1 in the count marks a finished quest. The time is kept as text because a tick count of
    // this size does not fit the 32-bit int used for the counter.
    EXPECT_EQ(engine::Prefs::Current().GetInt("2013185856", 0), -1);
    EXPECT_EQ(engine::Prefs::Current().GetString("2013185856_completed"), "638400000000000000");
    EXPECT_TRUE(quest->Completed());
    EXPECT_EQ(quest->LastCompletedDate(), 638'400'000'000'000'000);
}

TEST_F(QuestsTest, ACompletedQuestUnlocksExactlyAtItsLockAndNotATickEarlier) {
    // Each row is completed at the same moment and then asked again at its own limit. A positive
    // lock is checked one tick before and exactly on its end; the other two rows are checked at
    // once and 100 days later, where the answer must not have changed.
    struct Case {
        const char* name;
        bool single, lockAfterComplete;
        float hours;
        int64_t lock;   // -1: never available again; 0: at once
    };
    const Case cases[] = {
        {"day", false, true, 24, kDay},
        {"hour", false, true, 1, kHour},
        {"single", true, true, 24, -1},
        {"none", false, false, 24, 0},
    };
    std::vector<Quest> list;
    for (const Case& c : cases) {
        Quest q = MakeQuest(c.name, QuestType::KILL, 1);
        q.single = c.single;
        q.lockAfterComplete = c.lockAfterComplete;
        q.lockHours = c.hours;
        list.push_back(q);
    }
    Use(list);
    const int64_t t = 638'400'000'000'000'000;
    At(t);
    for (const Quest& q : catalogue->quests) q.Complete();
    store.Reopen();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Quest& q = catalogue->quests[i];
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        if (c.lock > 0) {
            EXPECT_EQ(q.LockTicks(), c.lock);
            At(t + c.lock - 1);
            EXPECT_FALSE(q.Available());
            At(t + c.lock);
            EXPECT_TRUE(q.Available());
        } else {
            // The clock has to be put back, because the rows before moved it forward.
            At(t);
            EXPECT_EQ(q.Available(), c.lock == 0);
            At(t + 100 * kDay);
            EXPECT_EQ(q.Available(), c.lock == 0);
        }
        // Availability comes from the clock and the saved time alone. The count stays at -1 until
        // the quest is started again, so code that reads the count still sees a finished quest.
        EXPECT_EQ(q.CompletedCount(), -1) << "available again, not restarted";
    }
}

TEST_F(QuestsTest, ProgressNeverRevivesAFinishedQuestAndBadSavedValuesGiveSafeDefaults) {
    Quest q = MakeQuest("counted", QuestType::KILL, 2);
    Quest huge = MakeQuest("huge", QuestType::KILL, 1);
    // 1e30 hours is far more ticks than int64_t can hold, so the lock must stop at the largest
    // value. Adding the completion time to that would overflow, which is why UnlockTicks has to
    // saturate as well. A lock of NaN hours gives 0 ticks, and the quest is free at once.
    huge.lockHours = 1e30f;
    Quest nan = MakeQuest("nan", QuestType::KILL, 1);
    nan.lockHours = std::numeric_limits<float>::quiet_NaN();
    Use({q, huge, nan});
    // Taken from the catalogue after Use; the local q is a separate copy, though both have the
    // same id and so the same saved keys.
    const Quest& counted = catalogue->quests[0];

    counted.ApplyCount();
    EXPECT_EQ(counted.CompletedCount(), 1) << "absent reads 0 and counts";
    counted.ApplyCount();
    counted.ApplyCount();
    EXPECT_EQ(counted.CompletedCount(), 2) << "stops at its count";
    counted.Complete();
    counted.ApplyCount();
    EXPECT_EQ(counted.CompletedCount(), -1) << "a late event does not revive it";

    // Text that starts with digits but does not end with them is refused as a whole: it reads as
    // 0, not as 12, and is logged.
    engine::Prefs::Current().SetString(counted.CompletedKey(), "12x");
    EXPECT_EQ(counted.LastCompletedDate(), 0);
    EXPECT_TRUE(world.log.ContainsPart("unreadable completion time '12x'"));
    EXPECT_TRUE(counted.Available()) << "0 + 24 h lies far behind";

    At(638'400'000'000'000'000);
    for (const Quest& quest : catalogue->quests) quest.Complete();
    EXPECT_EQ(catalogue->quests[1].LockTicks(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(catalogue->quests[1].UnlockTicks(), std::numeric_limits<int64_t>::max()) << "saturates";
    EXPECT_FALSE(catalogue->quests[1].Available());
    EXPECT_EQ(catalogue->quests[2].LockTicks(), 0);
    EXPECT_TRUE(catalogue->quests[2].Available());
}

// One card with every part, as a scene would set it up.
struct Card {
    // Only sets up pointers into the object tree. The objects belong to the world, so a Card may
    // be copied, moved or dropped while its parts live on.
    explicit Card(GameObject& parent, const std::string& name) {
        root = &GameObject::Create(name, &parent.transform());
        holder = &root->AddComponent<hunt::QuestPreviewHolder>();
        auto part = [&](const char* n) -> GameObject& { return GameObject::Create(n, &root->transform()); };
        holder->main = &part("Main");
        holder->progress = &part("Progress");
        holder->success = &part("Success");
        holder->locker = &part("Locker");
        holder->icon = &part("Icon").AddComponent<engine::ui::Image>();
        holder->name = &part("Name").AddComponent<engine::ui::Text>();
        holder->description = &part("Description").AddComponent<engine::ui::Text>();
        holder->reward = &part("Reward").AddComponent<engine::ui::Text>();
        holder->progressText = &part("ProgressText").AddComponent<engine::ui::Text>();
        holder->available = &part("Available").AddComponent<engine::ui::Text>();
        holder->completeImage = &part("Complete").AddComponent<engine::ui::Image>();
        holder->startButton = &part("Start").AddComponent<engine::ui::Button>();
        holder->successButton = &part("Collect").AddComponent<engine::ui::Button>();
        holder->skipButton = &part("Skip").AddComponent<engine::ui::Button>();
        holder->smiteImage = &part("Smite").AddComponent<engine::ui::Image>();
        holder->grabImage = &part("Grab").AddComponent<engine::ui::Image>();
    }
    // The parts shown, in the order main, progress, success, locker, complete, smite, grab.
    std::string Shown() const {
        std::string out;
        auto mark = [&](GameObject* go, const char* n) {
            if (go && go->activeSelf()) out += std::string(out.empty() ? "" : " ") + n;
        };
        mark(holder->main.Get(), "main");
        mark(holder->progress.Get(), "progress");
        mark(holder->success.Get(), "success");
        mark(holder->locker.Get(), "locker");
        mark(&holder->completeImage->gameObject(), "complete");
        mark(&holder->smiteImage->gameObject(), "smite");
        mark(&holder->grabImage->gameObject(), "grab");
        return out;
    }
    GameObject* root = nullptr;
    hunt::QuestPreviewHolder* holder = nullptr;
};

struct Board {
    // The root stays inactive until the cards exist. They are not handed to the controller: it
    // finds their holders beneath its root when it is enabled and gives card i the quest at index
    // i, so a card added later would miss that.
    explicit Board(int cards) {
        root = &test::HuntWorld::Inactive("Board");
        board = &root->AddComponent<hunt::QuestsUIController>();
        for (int i = 0; i < cards; ++i) list.emplace_back(*root, "Card" + std::to_string(i));
        root->SetActive(true);
    }
    GameObject* root = nullptr;
    hunt::QuestsUIController* board = nullptr;
    std::vector<Card> list;
};

TEST_F(QuestsTest, TheBoardStartsCollectsAndSkipsQuestsAndSwitchesEveryCard) {
    Quest single = MakeQuest("quest_single", QuestType::CATCH, 1, {AnimalType::Boar}, 50);
    single.single = true;
    // One quest of each type shows how the icon is chosen: a kill quest has the smite image, a
    // catch quest the grab image, and a trap quest neither.
    Use({MakeQuest("quest_deer", QuestType::KILL, 2, {AnimalType::Deer}, 300), single,
         MakeQuest("quest_trap", QuestType::TRAP_KILL, 1, {}, 500)});
    At(638'400'000'000'000'000);
    Wallet().defaultMoney = 0;
    Board b(4);
    auto& cards = b.list;
    EXPECT_FALSE(cards[3].root->activeSelf()) << "no quest for the fourth card";
    EXPECT_EQ(cards[0].Shown(), "main smite");
    EXPECT_EQ(cards[1].Shown(), "main grab");
    EXPECT_EQ(cards[2].Shown(), "main");
    EXPECT_EQ(cards[0].holder->name->text, "Smite 2 animals");
    EXPECT_EQ(cards[0].holder->reward->text, "300");
    EXPECT_EQ(cards[0].holder->progressText->text, "0/2");

    ASSERT_TRUE(cards[0].holder->startButton->Press());
    EXPECT_EQ(PlayerInfo::ActiveQuest(), "quest_deer");
    EXPECT_EQ(cards[0].Shown(), "progress smite");
    EXPECT_EQ(cards[1].Shown(), "locker grab") << "every other card is locked while a quest runs";
    EXPECT_EQ(cards[2].Shown(), "locker");

    // The collect button is hidden in this state, yet its press still reaches the board. The
    // payout must therefore depend on the saved count, here 0 of 2, and not on what the card
    // shows.
    cards[0].holder->successButton->Press();
    EXPECT_EQ(Wallet().Money(), 0) << "the count is not reached yet";
    catalogue->quests[0].ApplyCount();
    catalogue->quests[0].ApplyCount();
    b.board->SuccessQuest("quest_trap");
    EXPECT_EQ(PlayerInfo::ActiveQuest(), "quest_deer") << "not the active quest: ignored";
    // ApplyCount only changes the saved progress; the cards do not follow until the board is
    // refreshed.
    b.board->UpdateQuests();
    EXPECT_EQ(cards[0].Shown(), "success smite");
    EXPECT_EQ(cards[0].holder->progressText->text, "2/2");

    cards[0].holder->successButton->Press();
    // The first press cleared the active quest, so the second finds nothing to collect and the
    // wallet stays at 300.
    cards[0].holder->successButton->Press();   // a second press pays nothing
    EXPECT_EQ(Wallet().Money(), 300);
    EXPECT_EQ(PlayerInfo::ActiveQuest(), "");
    EXPECT_EQ(cards[0].Shown(), "locker smite") << "locked for 24 h";
    // The label shows the time left in whole seconds, rounded down. The lock is already a few
    // milliseconds short of 24 h and two frames have passed, so it reads 23:59:59 and not
    // 24:00:00.
    world.StepFrames(2);
    EXPECT_EQ(cards[0].holder->available->text, "23:59:59");
    EXPECT_EQ(cards[1].holder->available->text, "");

    b.board->StartQuest("quest_99");
    EXPECT_TRUE(world.log.Contains("Cannot find quest with id : quest_99"));
    EXPECT_EQ(PlayerInfo::ActiveQuest(), "");

    // Skipping: any card's skip acts on the active quest, and only once the ad pays.
    cards[1].holder->startButton->Press();
    // Pressed on the trap quest's card while the single quest is running. The press only asks for
    // the ad; the quest ends when Grant delivers the reward.
    cards[2].holder->skipButton->Press();
    EXPECT_EQ(PlayerInfo::ActiveQuest(), "quest_single") << "nothing before the reward";
    ASSERT_TRUE(ads.Grant());
    EXPECT_EQ(PlayerInfo::ActiveQuest(), "");
    EXPECT_EQ(Wallet().Money(), 300) << "a skip pays nothing";
    // A skipped quest is marked complete like a collected one. Since this one is single, its card
    // shows the complete image beside the locker, and it will not open again.
    EXPECT_EQ(cards[1].Shown(), "locker complete grab");
    world.RunFor(1.1);
    EXPECT_EQ(cards[1].holder->available->text, "") << "a single quest shows no countdown";

    // With no ad ready, the skip is logged and the quest goes on; nothing may be cancelled on the
    // strength of the press alone.
    ads.Ready(false);
    cards[2].holder->startButton->Press();
    cards[2].holder->skipButton->Press();
    EXPECT_TRUE(world.log.Contains(hunt::AdsStarter::kRewardedNotReady));
    EXPECT_EQ(PlayerInfo::ActiveQuest(), "quest_trap");

    // A skip is reported as quest_cancel and not as quest_finish. The refused calls leave no
    // trace: the early collect, the second press, the unknown id and the skip without an ad.
    EXPECT_EQ(Events(), (std::vector<std::string>{"quest_start quest_deer", "quest_finish quest_deer",
                                                  "quest_start quest_single", "quest_cancel quest_single",
                                                  "quest_start quest_trap"}));
    store.Reopen();
    EXPECT_EQ(PlayerInfo::ActiveQuest(), "quest_trap");
    EXPECT_EQ(catalogue->quests[0].CompletedCount(), -1);
    EXPECT_EQ(catalogue->quests[1].CompletedCount(), -1);
}

TEST_F(QuestsTest, ALockRunsOutOnTheLabelAtItsTickAndASkipRewardLateLeavesANewQuestActive) {
    Use({MakeQuest("a", QuestType::KILL, 1), MakeQuest("b", QuestType::KILL, 1)});
    const int64_t t = 638'400'000'000'000'000;
    At(t);
    catalogue->quests[0].Complete();
    Board b(2);
    world.Step();
    // Five seconds before the end plus one second of running leaves about four, hence 0:00:0 and a
    // digit. The last digit is left open because it depends on how the frames fall.
    At(t + kDay - 5 * engine::TicksPerSecond);
    world.RunFor(1.0);
    EXPECT_TRUE(b.list[0].holder->available->text.starts_with("0:00:0")) << b.list[0].holder->available->text;
    EXPECT_EQ(b.list[0].Shown(), "locker smite");
    At(t + kDay);
    world.RunFor(1.0);
    EXPECT_EQ(b.list[0].holder->available->text, "");
    EXPECT_EQ(b.list[0].Shown(), "locker smite") << "the labels only: the card waits for a refresh";

    b.board->UpdateQuests();
    EXPECT_EQ(b.list[0].Shown(), "main smite");
    b.board->StartQuest("a");
    // The reward arrives after another quest has become the active one. The handler must finish
    // the quest the ad was asked for, but may clear the active quest only if it is still that same
    // one; otherwise b would be lost here.
    b.board->SkipQuest("a");
    b.board->StartQuest("b");   // taken while the ad plays
    ASSERT_TRUE(ads.Grant());
    EXPECT_EQ(PlayerInfo::ActiveQuest(), "b") << "the skipped quest was no longer the active one";
    EXPECT_TRUE(catalogue->quests[0].Completed());
}

TEST_F(QuestsTest, APreviewCardFillsItselfAndActsThroughTheBoard) {
    Use({MakeQuest("a", QuestType::KILL, 1, {}, 70), MakeQuest("b", QuestType::CATCH, 3)});
    // The board has no cards of its own, but it must be there: the preview card's buttons go
    // through it to start a quest.
    Board b(0);
    auto& previewRoot = test::HuntWorld::Inactive("Preview");
    Card card(previewRoot, "Card");
    auto& preview = card.root->AddComponent<hunt::QuestPreview>();
    preview.questId = "b";
    // An id that is not in the catalogue must leave the card as it was. The marker text shows
    // this, since an empty label could also come from a card that was cleared.
    auto& missing = test::HuntWorld::Inactive("Missing");
    Card untouched(missing, "Card");
    untouched.holder->name->text = "as the scene made it";
    untouched.root->AddComponent<hunt::QuestPreview>().questId = "nope";
    previewRoot.SetActive(true);
    missing.SetActive(true);
    EXPECT_EQ(card.Shown(), "main grab");
    EXPECT_EQ(card.holder->progressText->text, "0/3");
    EXPECT_EQ(untouched.holder->name->text, "as the scene made it");

    card.holder->startButton->Press();
    EXPECT_EQ(PlayerInfo::ActiveQuest(), "b");
    // The preview fills itself when it is enabled, so switching it off and on brings it up to date
    // with the quest that was just started.
    card.root->SetActive(false);
    card.root->SetActive(true);
    EXPECT_EQ(card.Shown(), "progress grab");
}

// The HUD tracker with its panels and labels.
struct Tracker {
    // With custom false the tracker follows the active quest; with custom true it stays with the
    // given id, whichever quest is active. Both fields are set while the root is inactive, because
    // the controller picks its quest when it is enabled.
    explicit Tracker(bool custom = false, std::string id = {}) {
        root = &test::HuntWorld::Inactive("QuestTracker");
        tracker = &root->AddComponent<hunt::QuestController>();
        auto part = [&](const char* n) -> GameObject& { return GameObject::Create(n, &root->transform()); };
        tracker->ui.main = &part("Main");
        tracker->ui.success = &part("Success");
        tracker->ui.progressUI = &part("Progress");
        tracker->ui.name = &part("Name").AddComponent<engine::ui::Text>();
        tracker->ui.progress = &part("Count").AddComponent<engine::ui::Text>();
        tracker->ui.reward = &part("Reward").AddComponent<engine::ui::Text>();
        tracker->customQuest = custom;
        tracker->questId = std::move(id);
        root->SetActive(true);
    }
    GameObject* root = nullptr;
    hunt::QuestController* tracker = nullptr;
};

TEST_F(QuestsTest, TheTrackerCountsOnlyItsQuestsEventsAndPaysOnce) {
    Use({MakeQuest("kill", QuestType::KILL, 2, {AnimalType::Deer}, 250)});
    // The quest has to be active and started before the Tracker is built, or there would be
    // nothing for it to pick up.
    PlayerInfo::SetActiveQuest("kill");
    catalogue->quests[0].Start();
    Wallet();
    Tracker t;
    world.Step();
    EXPECT_EQ(t.tracker->ui.reward->text, "250");
    EXPECT_EQ(t.tracker->ui.name->text, "Smite 2 animals");
    EXPECT_EQ(t.tracker->ui.progress->text, "0 / 2");

    auto& deer = world.MakeAnimal({0, 0, 5}, std::function<void(hunt::Animal&)>([](hunt::Animal& a) { a.animalType = AnimalType::Deer; }));
    auto& bear = world.MakeAnimal({5, 0, 5}, std::function<void(hunt::Animal&)>([](hunt::Animal& a) { a.animalType = AnimalType::Bear; }));
    auto& bulletObject = GameObject::Create("Bullet");
    auto& bullet = bulletObject.AddComponent<hunt::Bullet>();

    // A hit counts as a kill only if the animal is dead when the event arrives. That is why
    // ApplyDamage comes before the event further down; the other way round, the kill would not be
    // counted.
    hunt::GlobalEvents::OnAnimalHit(deer, bullet);
    EXPECT_EQ(t.tracker->questCompletedCount, 0) << "wounded, not dead";
    deer.ApplyDamage(10000, {0, 0, 0});
    bear.ApplyDamage(10000, {0, 0, 0});
    hunt::GlobalEvents::OnAnimalHit(bear, bullet);
    // The deer is now dead and is a target, but being picked up is a catch event, which a kill
    // quest ignores.
    hunt::GlobalEvents::OnAnimalPickedUp(deer);
    EXPECT_EQ(t.tracker->questCompletedCount, 0) << "not a target, not a kill";
    hunt::GlobalEvents::OnAnimalHit(deer, bullet);
    hunt::GlobalEvents::OnAnimalHit(deer, bullet);
    // The third hit would make it 3 of 2, so this checks the upper bound. It also shows that the
    // same dead animal is counted again for each event.
    hunt::GlobalEvents::OnAnimalHit(deer, bullet);
    EXPECT_EQ(t.tracker->questCompletedCount, 2) << "held at the count";
    world.Step();
    EXPECT_TRUE(t.tracker->ui.success->activeSelf());
    EXPECT_FALSE(t.tracker->ui.progressUI->activeSelf());
    EXPECT_EQ(t.tracker->ui.name->text, "");

    // Collecting pays, clears the active quest, reports it and switches the tracker's object off.
    // The second call below finds the quest no longer active and so pays and reports nothing.
    t.tracker->CompleteQuest();
    EXPECT_EQ(Wallet().Money(), 250);
    EXPECT_FALSE(t.root->activeSelf());
    EXPECT_EQ(PlayerInfo::ActiveQuest(), "");
    t.tracker->CompleteQuest();
    EXPECT_EQ(Wallet().Money(), 250) << "collected once";
    EXPECT_EQ(Events(), std::vector<std::string>{"quest_finish kill"});
    hunt::GlobalEvents::OnAnimalHit(deer, bullet);
    store.Reopen();
    EXPECT_EQ(catalogue->quests[0].CompletedCount(), -1) << "a tracker switched off counts nothing more";
}

// A player who withdrew consent still collects the reward; the collection is not reported.
TEST_F(QuestsTest, TheTrackersCollectionIsNotReportedOnceConsentIsWithdrawn) {
    Use({MakeQuest("kill", QuestType::KILL, 1, {AnimalType::Deer}, 250)});
    PlayerInfo::SetActiveQuest("kill");
    catalogue->quests[0].Start();
    Wallet();
    Tracker t;
    world.Step();
    auto& deer = world.MakeAnimal({0, 0, 5}, std::function<void(hunt::Animal&)>([](hunt::Animal& a) { a.animalType = AnimalType::Deer; }));
    auto& bullet = GameObject::Create("Bullet").AddComponent<hunt::Bullet>();
    deer.ApplyDamage(10000, {0, 0, 0});
    hunt::GlobalEvents::OnAnimalHit(deer, bullet);
    world.Step();
    // Consent is withdrawn only after the quest is done, so it has to be looked up when the event
    // is sent and not once at the start.
    engine::Prefs::Current().SetInt(hunt::AnalyticsConsent::PRIVACY_KEY, 0);
    t.tracker->CompleteQuest();
    EXPECT_EQ(Wallet().Money(), 250);
    // Starting the quest directly on the catalogue reports nothing, so quest_finish is the one
    // event that could turn up here.
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(QuestsTest, CatchAndTrapQuestsCountTheirOwnEventsAndAFixedQuestIsNotCollectedUnlessActive) {
    Use({MakeQuest("catch", QuestType::CATCH, 3, {AnimalType::Boar}), MakeQuest("trap", QuestType::TRAP_KILL, 3)});
    auto& boar = world.MakeAnimal({0, 0, 5}, std::function<void(hunt::Animal&)>([](hunt::Animal& a) { a.animalType = AnimalType::Boar; }));
    auto& wolf = world.MakeAnimal({5, 0, 5}, std::function<void(hunt::Animal&)>([](hunt::Animal& a) { a.animalType = AnimalType::Wolf; }));
    // Trap events carry the entity that was caught, not the animal, so the tracker has to get from
    // this component to the animal to see whether it is dead.
    auto& boarEntity = boar.gameObject().AddComponent<hunt::AnimalAttackEntity>();
    auto& wolfEntity = wolf.gameObject().AddComponent<hunt::AnimalAttackEntity>();
    auto& player = GameObject::Create("Player").AddComponent<test::TestPlayerEntity>();
    auto& trap = test::HuntWorld::Inactive("Trap").AddComponent<hunt::Trap>();

    PlayerInfo::SetActiveQuest("catch");
    Tracker catching;
    // Two trackers listen to the same events side by side. Each must count for its own quest type,
    // even though only the catch quest is active.
    Tracker trapping(true, "trap");
    hunt::GlobalEvents::OnAnimalPickedUp(boar);
    hunt::GlobalEvents::OnAnimalPickedUp(wolf);
    EXPECT_EQ(catching.tracker->questCompletedCount, 1);

    hunt::GlobalEvents::OnTrapActivated(trap, wolfEntity);
    EXPECT_EQ(trapping.tracker->questCompletedCount, 0) << "the wolf lives";
    wolf.ApplyDamage(10000, {0, 0, 0});
    boar.ApplyDamage(10000, {0, 0, 0});
    hunt::GlobalEvents::OnTrapActivated(trap, wolfEntity);
    // The boar is a target of the catch quest, but dying in a trap is not a catch: the trapping
    // tracker goes from 1 to 2 and the catching one stays at 1.
    hunt::GlobalEvents::OnTrapActivated(trap, boarEntity);
    hunt::GlobalEvents::OnTrapActivated(trap, player);
    EXPECT_EQ(trapping.tracker->questCompletedCount, 2) << "any kind counts; the player counts nothing";
    EXPECT_EQ(catching.tracker->questCompletedCount, 1);

    // Brings the trap quest to its count of 3, so that not being the active quest is the only
    // reason left for the collection to be refused.
    catalogue->quests[1].ApplyCount();
    world.Step();
    trapping.tracker->CompleteQuest();
    EXPECT_FALSE(catalogue->quests[1].Completed()) << "a fixed quest that is not the active one is not collected";
}

TEST_F(QuestsTest, TheMinimapMarksTheActiveQuestsTargetsFromTheirNextEnabling) {
    Use({MakeQuest("bears", QuestType::KILL, 1, {AnimalType::Bear})});
    // Type and stages are set before the object is activated, because the projector compares the
    // animal with the active quest's targets at that moment.
    auto icon = [&](AnimalType type) -> hunt::AnimalMapProjector& {
        auto& go = test::HuntWorld::Inactive("Animal");
        auto& animal = go.AddComponent<hunt::Animal>();
        animal.stages = test::AllStages();
        animal.animalType = type;
        auto& projector = go.AddComponent<hunt::AnimalMapProjector>();
        go.SetActive(true);
        return projector;
    };
    auto& early = icon(AnimalType::Bear);
    EXPECT_FALSE(early.isQuestTarget) << "no quest active";
    PlayerInfo::SetActiveQuest("bears");
    store.Reopen();
    EXPECT_FALSE(early.isQuestTarget) << "decided once per enabling";
    EXPECT_TRUE(icon(AnimalType::Bear).isQuestTarget);
    EXPECT_FALSE(icon(AnimalType::Deer).isQuestTarget);
    // Nothing tells existing icons that the quest has changed. Switching this one off and on makes
    // it decide again, and now it is a target.
    early.gameObject().SetActive(false);
    early.gameObject().SetActive(true);
    EXPECT_TRUE(early.isQuestTarget);
    PlayerInfo::SetActiveQuest("gone");
    EXPECT_FALSE(icon(AnimalType::Bear).isQuestTarget) << "an id not in the catalogue is no quest";
}

}  // namespace

namespace {

TEST(QuestBoardScroll, TheBoardOpensScrolledToTheActiveQuestsCard) {
    test::UiWorld world;
    Quests& catalogue = *Quests::Instance();
    catalogue.quests = {MakeQuest("a", QuestType::KILL, 1), MakeQuest("b", QuestType::KILL, 1),
                        MakeQuest("c", QuestType::KILL, 1), MakeQuest("d", QuestType::KILL, 1)};
    PlayerInfo::SetActiveQuest("c");
    auto& board = world.Rect("Board", {0, 0}, {400, 100}, nullptr, false);
    board.AddComponent<hunt::QuestsUIController>();
    auto& view = world.Rect("Scroll", {0, 0}, {400, 100}, &board);
    auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
    // The content is 1600 wide and centred at 600, so its left edge at -200 meets that of the 400
    // wide view, centred at 0. The scroll therefore starts at position 0.
    auto& content = world.Rect("Content", {600, 0}, {1600, 100}, &view);
    scroll.content = content.GetComponent<engine::ui::RectTransform>();
    for (int i = 0; i < 4; ++i) {
        auto& card = world.Rect("Card" + std::to_string(i), {-600.f + 400.f * static_cast<float>(i), 0}, {400, 100}, &content);
        // The temporary Card is dropped at once, but the parts it made stay in the tree beneath
        // this rectangle, where the board finds them.
        Card(card, "Parts");
    }
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0, 1e-4);
    board.SetActive(true);
    // Quest c has index 2, and 2 divided by the 4 cards gives 0.5. The index is divided by the
    // number of cards, not by the last index, which would give 0.667.
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.5f, 1e-4) << "card 2 of 4";
}

}  // namespace

namespace {

// One field of the wrong type makes the whole catalogue null instead of leaving out that quest,
// and the log line names the path to the field.
TEST(QuestCatalogue, AMistypedCatalogueIsOneLineAndNoQuestsUntilItLoads) {
    test::HuntWorld world;
    test::TempResources resources;
    resources.Write("Zavurav/Quests", R"({"type": "Quests", "fields": {"quests": [{"id": "q", "count": "three"}]}})");
    EXPECT_EQ(Quests::Instance(), nullptr);
    EXPECT_TRUE(world.log.ContainsPart("Zavurav/Quests.json: field 'quests[0].count' of Quests has the wrong type"));
    // An active id can outlast the catalogue it came from. The tracker must cope with there being
    // no catalogue at all and switches its own object off while it is being enabled.
    PlayerInfo::SetActiveQuest("q");
    auto& go = test::HuntWorld::Inactive("Tracker");
    go.AddComponent<hunt::QuestController>();
    go.SetActive(true);
    EXPECT_FALSE(go.activeSelf()) << "no catalogue: no quest to track";
}

}  // namespace
