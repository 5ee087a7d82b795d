/*
 * Exercises achievement and score reporting from several sides: kills announced as global events
 * and turned into reports by a listener, calls made on the front itself, and button calls passed
 * on by a helper. These paths end in the call list of a recording platform, which the tests
 * compare in order. The sign-in is scripted on that recorder, so it can be left pending, declined
 * or accepted. The front is reached through a static instance, which is why some tests remove it
 * or add a second one. The last test checks the table of achievement ids.
 */
#include "game/services/gameservices/GameServicesInstance.h"

#include <gtest/gtest.h>

#include <set>

#include "game/hunt/animals/AnimalAttackEntity.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/traps/Trap.h"
#include "game/services/gameservices/GameServicesHelper.h"
#include "game/services/gameservices/KillAchievements.h"
#include "game/services/gameservices/ServiceAchievements.h"
#include "tests/support/AnimalWorld.h"
#include "tests/support/GameServicesFront.h"

namespace {

using engine::sdk::RecordingGameServices;
using hunt::Animal;
using hunt::AnimalType;
using hunt::GameServicesInstance;
using hunt::GlobalEvents;

// The kill achievements listening, and a way to kill an animal of a kind with a bullet.
struct KillScene {
    // The listener is kept as a pointer so that a test can disable it, as the tutorial case does.
    // The caller's world is held by reference and must outlive the scene.
    explicit KillScene(test::AnimalWorld& world) : world(world) {
        achievements = &engine::GameObject::Create("Achievements").AddComponent<hunt::ServiceAchievements>();
    }
    // Sends the hit event by hand, with a freshly fired bullet as its second argument. Health is
    // put to zero before the event, so the listener meets an animal that is already dead; with
    // dies false the same event arrives for a living one.
    void Kill(AnimalType type, bool dies = true) {
        auto& animal = world.MakeAnimal({0, 0, 20}, std::function<void(Animal&)>([type](Animal& a) { a.animalType = type; }));
        if (dies) animal.currentHealth = 0;
        GlobalEvents::OnAnimalHit(animal, world.Fire({0, 1, 0}, {0, 0, 1}, nullptr));
    }
    test::AnimalWorld& world;
    hunt::ServiceAchievements* achievements = nullptr;
};

// Builds the six calls expected for one kill, in the order in which they must be made.
// Group("wolf", "level_5") starts with "increment achievement_wolf_level_1 1", has "increment
// achievement_wolf_level_5 1" fifth and ends with "progress achievement_wolf_first_kill 100.0".
// The top tier is a parameter because some groups name it best_hunter and others level_5.
std::vector<std::string> Group(const std::string& group, const std::string& top) {
    const std::string p = "achievement_" + group;
    return {"increment " + p + "_level_1 1", "increment " + p + "_level_2 1", "increment " + p + "_level_3 1",
            "increment " + p + "_level_4 1", "increment " + p + "_" + top + " 1", "progress " + p + "_first_kill 100.0"};
}

TEST(ServiceAchievements, ABulletKillIncrementsItsGroupsTiersThenUnlocksItsFirstKill) {
    struct Case {
        AnimalType type;
        std::vector<std::string> calls;
    };
    // Hare with Rabbit and Stag with Deer share a group, so either kind advances the same ids.
    // Kinds that have no group, and the value 99 that is outside the named kinds, must give an
    // empty list and not a failure.
    const Case cases[] = {
        {AnimalType::Bear, Group("bear", "best_hunter")},
        {AnimalType::Hare, Group("hare_rabbit", "best_hunter")},
        {AnimalType::Rabbit, Group("hare_rabbit", "best_hunter")},
        {AnimalType::Stag, Group("deer_doe", "best_hunter")},
        {AnimalType::Deer, Group("deer_doe", "best_hunter")},
        {AnimalType::Wolf, Group("wolf", "level_5")},
        {AnimalType::Hyppopotamus, Group("hippopotamus", "level_5")},
        {AnimalType::SPARROW, {}},
        {AnimalType::Gorilla, {}},
        {AnimalType::Crocodile, {}},
        {static_cast<AnimalType>(99), {}},
    };
    for (const auto& c : cases) {
        // A new world and front for each row keep the reports of one kill out of the next
        // comparison.
        test::AnimalWorld world;
        test::GameServicesFront services;
        KillScene scene(world);
        scene.Kill(c.type);
        EXPECT_EQ(services.sdk.Reports(), c.calls) << static_cast<int>(c.type);
    }
}

TEST(ServiceAchievements, SurvivorsKillsDuringTheTutorialAndAMissingFrontCountNothing) {
    test::AnimalWorld world;
    test::GameServicesFront services;
    KillScene scene(world);
    scene.Kill(AnimalType::Bear, false);   // hit, still alive
    // This animal is dead like a shot one, but no hit event is sent for it, so a report here would
    // mean that the listener also counts trap events.
    auto& trapped = world.MakeAnimal({0, 0, 20}, std::function<void(Animal&)>([](Animal& a) { a.animalType = AnimalType::Bear; }));
    trapped.currentHealth = 0;   // killed by a trap: only the trap's event tells
    GlobalEvents::OnTrapActivated(test::HuntWorld::Inactive("Trap").AddComponent<hunt::Trap>(),
                                  trapped.gameObject().AddComponent<hunt::AnimalAttackEntity>());
    scene.achievements->SetEnabled(false);   // the hunt tutorial runs
    scene.Kill(AnimalType::Bear);
    EXPECT_TRUE(services.sdk.Reports().empty());
    // The listener is enabled again before the front is removed, so the silence after the next
    // kill comes from the absent front and not from a disabled listener.
    scene.achievements->SetEnabled(true);
    services.Remove();
    scene.Kill(AnimalType::Bear);
    EXPECT_TRUE(services.sdk.Reports().empty());
}

TEST(GameServicesInstance, SignedOutCallsStartOneSignInAtATimeAndNoneByThemselvesAfterADecline) {
    test::AnimalWorld world;
    RecordingGameServices sdk;   // scripted before the front exists
    // Pending leaves the request unanswered until AnswerSignIn is called, which opens a window for
    // making reports while the sign-in is still under way.
    sdk.signIn = RecordingGameServices::SignIn::Pending;
    std::vector<bool> results;
    auto heard = GameServicesInstance::onAuthResult.Subscribe([&](bool ok) { results.push_back(ok); });

    auto& go = test::HuntWorld::Inactive("GameServices");
    auto& front = go.AddComponent<GameServicesInstance>();
    go.SetActive(true);
    // Activation alone has produced these three calls. Tests below skip them with begin() + 3 when
    // the front connects at its start.
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"debug 1", "activate", "authenticate"}));
    KillScene scene(world);
    scene.Kill(AnimalType::Bear);
    EXPECT_EQ(sdk.SignIns(), 1) << "the sign-in under way serves the six reports";
    EXPECT_EQ(sdk.Reports().size(), 6u) << "passed on at once";

    sdk.AnswerSignIn(false);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(world.log.Contains("Game services sign-in result: False"));
    scene.Kill(AnimalType::Wolf);
    front.UnlockAchievement("achievement_beginner");
    EXPECT_EQ(sdk.SignIns(), 1) << "declined: no retry by itself";
    // Six from the bear, six from the wolf and one from the direct unlock make 13: a declined
    // sign-in stops further sign-in attempts, yet reports are still handed to the platform.
    EXPECT_EQ(sdk.Reports().size(), 13u);

    // An explicit Connect is allowed to ask again after a decline, which raises the count from one
    // to two.
    front.Connect();   // asked for again (a button)
    sdk.AnswerSignIn(true);
    EXPECT_EQ(sdk.SignIns(), 2);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_TRUE(world.log.Contains("Game services sign-in result: True"));
    scene.Kill(AnimalType::Fox);
    EXPECT_EQ(sdk.SignIns(), 2) << "signed in: straight through";
}

TEST(GameServicesInstance, WithoutAutoConnectSignedOutCallsAreDroppedSilently) {
    test::AnimalWorld world;
    // The argument turns automatic connecting off, so neither the start nor any of the six calls
    // below may touch the platform. The log must stay empty as well.
    test::GameServicesFront services(false);
    EXPECT_TRUE(services.sdk.calls.empty()) << "no sign-in at start";
    auto& front = *services.front;
    front.UnlockAchievement("a");
    front.IncrementAchievement("b", 1);
    front.ReportScore("board", 5);
    front.ShowLeaderboard("board");
    front.ShowAchievements();
    front.SignOut();
    EXPECT_TRUE(services.sdk.calls.empty());
    EXPECT_TRUE(world.log.Texts().empty());
}

TEST(GameServicesInstance, ReportsGoToThePlatformAndTheirResultsToTheLog) {
    test::AnimalWorld world;
    test::GameServicesFront services;
    auto& front = *services.front;
    auto& sdk = services.sdk;
    // An unlock has no call of its own on the platform side: it is recorded as progress of 100.0.
    front.UnlockAchievement("achievement_yeti");
    front.IncrementAchievement("achievement_bear_level_1", 2);
    // From here on reports are answered with failure, so the two reports above log True and the
    // two below log False.
    sdk.reportResult = false;
    front.ReportProgress("achievement_pro", 40.5);
    front.ReportScore("leaderboard_best", 300);
    front.ShowLeaderboard("leaderboard_best");
    front.ShowAchievements();
    front.SignOut();
    front.SignOut();   // signed out already: nothing
    // The first three entries belong to the sign-in at the start and are skipped. The list ends
    // with a single "sign out", which shows that the second SignOut added nothing.
    EXPECT_EQ(std::vector<std::string>(sdk.calls.begin() + 3, sdk.calls.end()),
              (std::vector<std::string>{"progress achievement_yeti 100.0", "increment achievement_bear_level_1 2",
                                        "progress achievement_pro 40.5", "score leaderboard_best 300",
                                        "show leaderboard leaderboard_best", "show achievements", "sign out"}));
    // The wording is compared as it stands, including the space after "result:" that only the
    // unlock line has.
    for (const char* line : {"Unlock achievement achievement_yeti - result: True",
                             "Increment achievement achievement_bear_level_1 on 2 step(s) - result:True",
                             "Report progress 40.5 of achievement achievement_pro - result:False",
                             "Report score 300 of leaderboard leaderboard_best - result:False"})
        EXPECT_TRUE(world.log.Contains(line)) << line;
}

TEST(GameServicesInstance, TheFirstFrontStaysAndALaterOneDestroysItself) {
    test::AnimalWorld world;
    test::GameServicesFront first;
    auto& go = engine::GameObject::Create("GameServices (2)");
    // A Ref turns false once its object is destroyed, so it can be tested after the duplicate has
    // gone; a plain pointer would dangle there.
    engine::Ref<GameServicesInstance> second = &go.AddComponent<GameServicesInstance>();
    EXPECT_EQ(GameServicesInstance::Instance(), first.front);
    EXPECT_EQ(first.sdk.SignIns(), 1) << "the duplicate signs nobody in";
    // The duplicate is gone after one step, so the check for its removal has to wait for it. The
    // static instance must keep naming the first front both before and after.
    world.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(GameServicesInstance::Instance(), first.front);
}

TEST(GameServicesHelper, ButtonsReachTheLiveFrontOrNothing) {
    test::AnimalWorld world;
    test::GameServicesFront services;
    auto& helper = engine::GameObject::Create("Buttons").AddComponent<hunt::GameServicesHelper>();
    helper.connectedLeaderboard = "leaderboard_best";
    helper.ShowLeaderboard();
    helper.UnlockAchievement("achievement_beginner");
    helper.IncrementAchievement("achievement_wolf_level_1", 1);
    helper.ReportProgress("achievement_pro", 10);
    helper.ReportScore("leaderboard_best", 7);
    helper.ShowAchievements();
    helper.SignOut();
    helper.Connect();
    // SignOut followed by Connect repeats the whole start sequence, so "debug 1", "activate" and
    // "authenticate" appear once more at the end of the list.
    EXPECT_EQ(std::vector<std::string>(services.sdk.calls.begin() + 3, services.sdk.calls.end()),
              (std::vector<std::string>{"show leaderboard leaderboard_best", "progress achievement_beginner 100.0",
                                        "increment achievement_wolf_level_1 1", "progress achievement_pro 10.0",
                                        "score leaderboard_best 7", "show achievements", "sign out", "debug 1",
                                        "activate", "authenticate"}));
    // With the front gone the helper must look it up afresh and do nothing; a pointer remembered
    // from the earlier calls would be stale here.
    services.Remove();
    const size_t before = services.sdk.calls.size();
    helper.ShowLeaderboard();
    helper.UnlockAchievement("x");
    helper.Connect();
    EXPECT_EQ(services.sdk.calls.size(), before);
}

}  // namespace

namespace {

TEST(KillAchievements, TheShippedTableHoldsNineteenGroupsOfSixDistinctIds) {
    test::HuntWorld world;
    const auto* table = hunt::KillAchievements::Get();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->groups.size(), 19u);
    // A set drops duplicates, so an id used twice would lower the final count below 19 * 6 = 114.
    std::set<std::string> ids;
    for (const auto& g : table->groups)
        for (const auto* id : {&g.firstKill, &g.level1, &g.level2, &g.level3, &g.level4, &g.topTier}) {
            EXPECT_FALSE(id->empty());
            ids.insert(*id);
        }
    EXPECT_EQ(ids.size(), 114u);
    // Kinds 0 to 20 must find a group and 21 to 29 must not. That is 21 kinds for 19 groups, so
    // some kinds share one.
    for (int kind = 0; kind <= 29; ++kind)
        EXPECT_EQ(table->Find(static_cast<AnimalType>(kind)) != nullptr, kind <= 20) << kind;
}

}  // namespace
