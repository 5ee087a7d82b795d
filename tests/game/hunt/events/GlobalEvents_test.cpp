/*
 * Checks the hunt's event bus: which bus component is the instance, and how a raise treats
 * handlers that come, go, fail or belong to dead components. Handlers live as long as the
 * subscription token they were given, so dropping or resetting the token ends them. The raising
 * functions are static, and apart from the first test these tests use them without creating a bus
 * component.
 */
#include "game/hunt/events/GlobalEvents.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/HuntWorld.h"

namespace {

using engine::GameObject;
using engine::Ref;
using hunt::GlobalEvents;

class GlobalEventsTest : public ::testing::Test {
protected:
    test::HuntWorld world;
};

// Listens to the unload payment the way the game's components do: a token kept as a member.
class PaymentListener : public engine::Behaviour {
    ENGINE_TYPE(PaymentListener, engine::Behaviour)
public:
    std::vector<int> received;
    bool unsubscribeOnDisable = true;

protected:
    void OnEnable() override {
        // The handler captures this, so it must not outlive the component. Keeping the token as a
        // member ties the two together.
        token = GlobalEvents::onPlayerUnloadTrunk.Subscribe([this](int cost) { received.push_back(cost); });
    }
    void OnDisable() override {
        if (unsubscribeOnDisable) token.Reset();
    }

private:
    engine::Subscription token;
};

TEST_F(GlobalEventsTest, ASecondBusDestroysItselfAndTheFirstKeepsTheInstance) {
    auto& first = GameObject::Create("bus").AddComponent<GlobalEvents>();
    auto& second = GameObject::Create("bus 2").AddComponent<GlobalEvents>();
    // Refers to the object and not to the component, so it shows that the duplicate removes
    // everything it sits on.
    Ref<GameObject> duplicate(&second.gameObject());

    EXPECT_EQ(GlobalEvents::Instance(), &first);
    world.Step();
    EXPECT_FALSE(duplicate) << "the duplicate goes with its whole object";
    EXPECT_EQ(GlobalEvents::Instance(), &first) << "its disable and destroy leave the first in place";
    EXPECT_TRUE(first.focusedObjects.empty());

    // Disabling the bus gives up the instance and enabling it takes the place back, so code must
    // expect null in between.
    first.SetEnabled(false);
    EXPECT_EQ(GlobalEvents::Instance(), nullptr);
    first.SetEnabled(true);
    EXPECT_EQ(GlobalEvents::Instance(), &first);
}

TEST_F(GlobalEventsTest, ARaiseWalksTheHandlersAsTheyWereWhenItBegan) {
    std::vector<std::string> calls;
    engine::Subscription late, removed;
    std::vector<engine::Subscription> tokens;
    // Makes a handler that keeps its own copy of the name but shares the calls list, which has to
    // outlive every subscription made with it.
    auto log = [&](std::string name) { return [&calls, name](bool) { calls.push_back(name); }; };

    // The first handler changes the list while it is being walked. The one it adds waits for the
    // next raise, and the one it removes is skipped although its turn had not yet come.
    tokens.push_back(GlobalEvents::onPlayerInCar.Subscribe([&](bool) {
        calls.push_back("adds and removes");
        late = GlobalEvents::onPlayerInCar.Subscribe(log("added during the raise"));
        removed.Reset();
    }));
    // A handler that throws is logged under the event's name, and the handlers after it still run.
    tokens.push_back(GlobalEvents::onPlayerInCar.Subscribe([](bool) { throw std::runtime_error("no HUD"); }));
    auto twice = log("twice");
    // The same callable subscribed twice is two subscriptions, each with its own token, so it is
    // called twice in one raise.
    tokens.push_back(GlobalEvents::onPlayerInCar.Subscribe(twice));
    tokens.push_back(GlobalEvents::onPlayerInCar.Subscribe(twice));
    removed = GlobalEvents::onPlayerInCar.Subscribe(log("removed during the raise"));

    GlobalEvents::OnPlayerInCar(true);

    EXPECT_EQ(calls, (std::vector<std::string>{"adds and removes", "twice", "twice"}));
    EXPECT_TRUE(world.log.Contains("A handler of onPlayerInCar failed: no HUD"));

    calls.clear();
    // Dropping these tokens ends their handlers. The late one is held outside the list, so it
    // alone answers the next raise.
    tokens.clear();
    GlobalEvents::OnPlayerInCar(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"added during the raise"})) << "it takes part from the next raise";
}

TEST_F(GlobalEventsTest, ADisabledOrDestroyedSubscriberIsNeverCalled) {
    auto& disabled = GameObject::Create("disabled").AddComponent<PaymentListener>();
    auto& destroyedGo = GameObject::Create("destroyed");
    // Kept inactive until the flag is set, so the component's enabling and its single subscription
    // come after its setup.
    destroyedGo.SetActive(false);
    auto& destroyed = destroyedGo.AddComponent<PaymentListener>();
    destroyed.unsubscribeOnDisable = false;   // the token alone must end it
    destroyedGo.SetActive(true);

    GlobalEvents::OnPlayerUnloadTrunk(0);
    EXPECT_EQ(disabled.received, std::vector<int>{0}) << "an empty trunk pays 0";
    EXPECT_EQ(destroyed.received, std::vector<int>{0});

    disabled.SetEnabled(false);
    engine::Destroy(&destroyedGo);
    world.Step();
    GlobalEvents::OnPlayerUnloadTrunk(500);

    EXPECT_EQ(disabled.received, std::vector<int>{0});
    // A count of 0 shows that the destroyed listener's handler is really gone from the list,
    // though its OnDisable never reset the token.
    EXPECT_EQ(GlobalEvents::onPlayerUnloadTrunk.Count(), 0u);
}

TEST_F(GlobalEventsTest, APlayerHitFromATrapCarriesNoAnimalAndTheFullDamage) {
    std::vector<std::pair<hunt::Animal*, int>> hits;
    GlobalEvents::OnPlayerHit(nullptr, 5);   // nobody listens: nothing happens
    auto token =
        GlobalEvents::onPlayerHit.Subscribe([&](hunt::Animal* a, int damage) { hits.emplace_back(a, damage); });

    GlobalEvents::OnPlayerHit(nullptr, 35);

    ASSERT_EQ(hits.size(), 1u);
    // A null animal is a valid argument here, so a handler must check it before use.
    EXPECT_EQ(hits[0].first, nullptr);
    EXPECT_EQ(hits[0].second, 35);
}

}  // namespace
