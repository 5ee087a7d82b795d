/*
 * Checks three timed helper components by building an inactive object, setting its fields,
 * activating it and then stepping a simulated world. Objects start inactive so that the wait time
 * is in place before the enable that starts the wait. The time scale is global state, which is why
 * the table-driven test sets it to 1 before each helper and once more at its end.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Time.h"
#include "game/hunt/helpers/ObjectLifetime.h"
#include "game/hunt/helpers/TimedEvents.h"
#include "game/hunt/helpers/TimedObjectDisabler.h"
#include "tests/support/HuntWorld.h"

namespace {

using engine::GameObject;
using engine::Ref;

TEST(TimedEvents, ADisableDuringTheWaitDropsTheFinishAndTheNextEnableStartsOver) {
    test::HuntWorld world;
    auto& go = test::HuntWorld::Inactive("Timer");
    auto& timer = go.AddComponent<hunt::TimedEvents>();
    timer.duration = 2;
    int starts = 0, finishes = 0;
    timer.onStart.AddListener([&] { ++starts; });
    timer.onFinish.AddListener([&] { ++finishes; });

    go.SetActive(true);
    EXPECT_EQ(starts, 1);
    world.RunFor(1);
    timer.SetEnabled(false);
    world.RunFor(3);
    EXPECT_EQ(finishes, 0);

    timer.SetEnabled(true);
    EXPECT_EQ(starts, 2);   // at once
    // The wait starts again from zero: with a duration of 2, 1.9 s after the second enable is
    // still short and 2.1 s is past it. Had the first second been kept, the finish would have come
    // 1 s after this enable.
    world.RunFor(1.9);
    EXPECT_EQ(finishes, 0);
    world.RunFor(0.2);
    EXPECT_EQ(finishes, 1);
    // Five more seconds are over twice the duration, so a repeating timer would show a second
    // finish here.
    world.RunFor(5);
    EXPECT_EQ(finishes, 1);
}

// Each helper acts `seconds` after it is enabled; `acted` tells whether it has.
struct TimedHelper {
    const char* name;
    std::function<void(GameObject&, float seconds)> add;
    // Takes a Ref because ObjectLifetime destroys its object; the Ref then tests false, where a
    // plain reference would dangle.
    std::function<bool(const Ref<GameObject>&)> acted;
};

TEST(ScaledTimeHelpers, StandStillAtTimeScaleZeroAndActOnScaledTime) {
    test::HuntWorld world;
    int finished = 0;
    const TimedHelper helpers[] = {
        {"TimedEvents",
         [&](GameObject& go, float s) {
             auto& t = go.AddComponent<hunt::TimedEvents>();
             t.duration = s;
             t.onFinish.AddListener([&] { ++finished; });
         },
         [&](const Ref<GameObject>&) { return finished > 0; }},
        {"TimedObjectDisabler", [](GameObject& go, float s) { go.AddComponent<hunt::TimedObjectDisabler>().time = s; },
         [](const Ref<GameObject>& go) { return !go->activeSelf(); }},
        {"ObjectLifetime", [](GameObject& go, float s) { go.AddComponent<hunt::ObjectLifetime>().LifeTime = s; },
         [](const Ref<GameObject>& go) { return !go; }},
    };
    for (const auto& h : helpers) {
        finished = 0;
        engine::Time::timeScale(1);
        auto& go = test::HuntWorld::Inactive(h.name);
        h.add(go, 1);
        Ref<GameObject> ref(go);
        go.SetActive(true);
        world.RunFor(0.5);

        engine::Time::timeScale(0);
        world.RunFor(10);   // real seconds pass, scaled ones do not
        EXPECT_FALSE(h.acted(ref)) << h.name;

        engine::Time::timeScale(0.5f);
        world.RunFor(0.9);   // 0.45 scaled seconds: 0.95 in all
        EXPECT_FALSE(h.acted(ref)) << h.name;
        // Another 0.1 scaled seconds make 1.05 in all, past the wait of 1.
        world.RunFor(0.2);
        EXPECT_TRUE(h.acted(ref)) << h.name;
        // Only ObjectLifetime removes its own object, so the other two are destroyed here before
        // the next helper starts.
        if (ref) engine::Destroy(ref.Get());
        world.Step();
    }
    engine::Time::timeScale(1);
}

TEST(ObjectLifetime, ANegativeLifetimeEndsAtTheEndOfTheFrame) {
    test::HuntWorld world;
    auto& go = test::HuntWorld::Inactive("Spark");
    auto& life = go.AddComponent<hunt::ObjectLifetime>();
    life.LifeTime = -3;
    Ref<GameObject> ref(go);
    go.SetActive(true);
    // Activation raises -3 to 0, and even a zero lifetime leaves the object alive until the frame
    // is over.
    EXPECT_EQ(life.LifeTime, 0);
    EXPECT_TRUE(ref);   // still readable until the frame ends
    world.Step();
    EXPECT_FALSE(ref);
}

TEST(TimedObjectDisabler, ADisableDuringTheWaitKeepsTheObjectAndTheNextEnableWaitsAgain) {
    test::HuntWorld world;
    auto& go = test::HuntWorld::Inactive("Banner");
    auto& d = go.AddComponent<hunt::TimedObjectDisabler>();
    d.time = 1;
    go.SetActive(true);
    world.RunFor(0.5);
    d.SetEnabled(false);
    world.RunFor(2);
    EXPECT_TRUE(go.activeSelf());
    d.SetEnabled(true);
    world.RunFor(0.9);
    EXPECT_TRUE(go.activeSelf());
    world.RunFor(0.2);
    EXPECT_FALSE(go.activeSelf());
}

}  // namespace
