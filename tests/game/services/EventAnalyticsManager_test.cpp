/*
 * Checks how EventAnalyticsManager turns GlobalEvents calls into analytics events. Each test
 * builds an AnimalWorld, then an AnalyticsScene that stores consent and adds the manager; it
 * raises bus events by hand and compares the recorder's whole list, order included, so a missing
 * or extra event fails too. Consent counts as it stands in Prefs at each event, and a disabled
 * manager sends nothing.
 */
#include "game/services/analytics/EventAnalyticsManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Lifecycle.h"
#include "engine/data/Prefs.h"
#include "engine/sdk/EngineAnalytics.h"
#include "game/hunt/animals/AnimalAttackEntity.h"
#include "game/hunt/traps/Trap.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "tests/support/AnimalWorld.h"

namespace {

using hunt::Animal;
using hunt::AnimalType;
using hunt::GlobalEvents;

// The manager on its own object, the player's consent given, and what reaches the engine's analytics
// as "name key=value".
struct AnalyticsScene {
    // The recorder is a member, so it exists before this body makes the manager. Consent is stored
    // up front; the test of missing consent takes it away again.
    explicit AnalyticsScene(test::AnimalWorld& world) : world(world) {
        engine::Prefs::Current().SetInt(hunt::AnalyticsConsent::PRIVACY_KEY, 1);
        manager = &engine::GameObject::Create("Analytics").AddComponent<hunt::EventAnalyticsManager>();
        gun = &world.Gun();
        gun->gameObject().name = "Rifle";
    }
    Animal& Make(AnimalType type) {
        return world.MakeAnimal({0, 0, 20}, std::function<void(Animal&)>([type](Animal& a) { a.animalType = type; }));
    }
    hunt::Bullet& Bullet(hunt::GunBehaviour* owner) { return world.Fire({0, 1, 0}, {0, 0, 1}, owner); }
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const auto& [name, parameters] : analytics.events) {
            std::string line = name;
            for (const auto& [key, value] : parameters) line += " " + key + "=" + value;
            sent.push_back(std::move(line));
        }
        return sent;
    }

    test::AnimalWorld& world;
    engine::sdk::RecordingEngineAnalytics analytics;
    hunt::EventAnalyticsManager* manager = nullptr;
    test::TestGun* gun = nullptr;
};

TEST(EventAnalyticsManager, BusEventsBecomeTheCataloguesEvents) {
    test::AnimalWorld world;
    AnalyticsScene scene(world);
    auto& deer = scene.Make(AnimalType::Deer);
    auto& bear = scene.Make(AnimalType::Bear);
    auto& bird = scene.Make(AnimalType::SPARROW);
    auto& stray = scene.Bullet(scene.gun);

    // A hit on an animal with health left sends two events, animal_hit and fire_miss; with no
    // health left it sends kill_animal alone. The bear's health therefore has to be 0 before its
    // event is raised.
    GlobalEvents::OnAnimalHit(deer, scene.Bullet(scene.gun));   // wounded
    bear.currentHealth = 0;
    GlobalEvents::OnAnimalHit(bear, scene.Bullet(scene.gun));   // killed
    GlobalEvents::OnAnimalHit(deer, scene.Bullet(nullptr));     // a bullet without a gun
    GlobalEvents::OnBulletDrop(scene.gun, stray, {});
    GlobalEvents::OnBulletDrop(nullptr, stray, {});
    GlobalEvents::OnAnimalPickedUp(bird);
    GlobalEvents::OnPlayerHit(&bear, 30);
    GlobalEvents::OnPlayerHit(nullptr, 150);   // a trap hurts the player: no attacker to name

    auto& trap = test::HuntWorld::Inactive("Trap").AddComponent<hunt::Trap>();
    // The same trap event is raised for an animal and for the player; only the deer leaves a line
    // in the list.
    auto& onDeer = deer.gameObject().AddComponent<hunt::AnimalAttackEntity>();
    test::TestPlayerEntity& player = engine::GameObject::Create("Player").AddComponent<test::TestPlayerEntity>();
    GlobalEvents::OnTrapActivated(trap, onDeer);
    GlobalEvents::OnTrapActivated(trap, player);

    EXPECT_EQ(scene.Sent(), (std::vector<std::string>{
                                "animal_hit animal=Deer", "fire_miss gun=Rifle",
                                "kill_animal animal=Bear",
                                "animal_hit animal=Deer", "fire_miss gun=unknown",
                                "fire_miss gun=Rifle", "fire_miss gun=unknown",
                                "catch_animal animal=SPARROW",
                                "player_hit animal=Bear",
                                "animal_hit_trap animal=Deer",
                            }));
}

TEST(EventAnalyticsManager, ABulletWhoseGunIsGoneReportsAnUnknownGun) {
    test::AnimalWorld world;
    AnalyticsScene scene(world);
    auto& deer = scene.Make(AnimalType::Hare);
    auto& bullet = scene.Bullet(scene.gun);
    // The gun goes at once while the bullet that had it as owner stays, so the manager has to
    // notice the dead owner and report unknown, as for a bullet fired without a gun.
    engine::Lifecycle::DestroyObjectNow(scene.gun->gameObject());
    GlobalEvents::OnAnimalHit(deer, bullet);
    EXPECT_EQ(scene.Sent(), (std::vector<std::string>{"animal_hit animal=Hare", "fire_miss gun=unknown"}));
}

TEST(EventAnalyticsManager, NothingIsSentBeforeConsentAfterItsWithdrawalOrWhileDisabled) {
    test::AnimalWorld world;
    AnalyticsScene scene(world);
    auto& deer = scene.Make(AnimalType::Deer);
    auto& bullet = scene.Bullet(scene.gun);
    auto& prefs = engine::Prefs::Current();

    // The blocked events are pickups and the allowed one is a bullet drop, so the single fire_miss
    // line shows which call got through. Consent changes under a living manager, so an answer
    // remembered from its start would fail here.
    prefs.DeleteKey(hunt::AnalyticsConsent::PRIVACY_KEY);
    GlobalEvents::OnAnimalPickedUp(deer);
    prefs.SetInt(hunt::AnalyticsConsent::PRIVACY_KEY, 2);   // only 1 is a yes
    GlobalEvents::OnAnimalPickedUp(deer);
    prefs.SetInt(hunt::AnalyticsConsent::PRIVACY_KEY, 1);
    GlobalEvents::OnBulletDrop(scene.gun, bullet, {});
    prefs.SetInt(hunt::AnalyticsConsent::PRIVACY_KEY, 0);   // withdrawn
    GlobalEvents::OnAnimalPickedUp(deer);
    prefs.SetInt(hunt::AnalyticsConsent::PRIVACY_KEY, 1);
    // Consent is back at 1 here, so only the disabled manager can hold the next event back.
    scene.manager->SetEnabled(false);
    GlobalEvents::OnAnimalPickedUp(deer);
    EXPECT_EQ(scene.Sent(), std::vector<std::string>{"fire_miss gun=Rifle"});
}

TEST(EventAnalyticsManager, AListenerBeforeItThatFailsDoesNotStopIt) {
    test::AnimalWorld world;
    // Subscribed before the scene makes its manager, so this listener comes first and throws
    // before the manager has had its turn.
    auto failing = GlobalEvents::onAnimalPickedUp.Subscribe([](Animal&) { throw std::runtime_error("broken listener"); });
    AnalyticsScene scene(world);
    auto& deer = scene.Make(AnimalType::Deer);
    GlobalEvents::OnAnimalPickedUp(deer);
    EXPECT_EQ(scene.Sent(), std::vector<std::string>{"catch_animal animal=Deer"});
}

}  // namespace
