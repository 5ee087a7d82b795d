/*
 * Checks when a queue of callbacks, polled once a frame, runs them: in posting order, from the
 * next frame on, or once a given real time is reached. It also covers lifetimes, with a queue that
 * dies before its callbacks, during one of them, or after the world that polled it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/MainThreadQueue.h"
#include "tests/support/World.h"

using engine::sdk::MainThreadQueue;

namespace {

TEST(MainThreadQueue, CallbacksRunAtTheNextFrameInOrderAndWhatTheyPostWaitsAFrame) {
    test::World world;
    MainThreadQueue queue;
    std::vector<std::string> ran;
    queue.Post([&] {
        ran.push_back("first");
        queue.Post([&] { ran.push_back("posted while running"); });
    });
    queue.Post([&] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty());   // never inside the call that posts

    world.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    world.Step();
    EXPECT_EQ(ran.back(), "posted while running");
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST(MainThreadQueue, ATimedCallbackWaitsForItsRealTimeEvenWhilePaused) {
    test::World world;
    engine::Time::timeScale(0);
    MainThreadQueue queue;
    int ran = 0;
    queue.PostAt(engine::Time::unscaledTimeAsDouble() + 0.5, [&] { ++ran; });
    // With the time scale at 0 only unscaled time advances: 0.48 s is short of the 0.5 s due time,
    // 0.52 s is past it.
    world.RunFor(0.48);
    EXPECT_EQ(ran, 0);
    world.RunFor(0.04);
    EXPECT_EQ(ran, 1);
}

TEST(MainThreadQueue, AQueueGoneDropsWhatWaitsAndANewRuntimePollsAgain) {
    int ran = 0;
    {
        test::World world;
        auto queue = std::make_unique<MainThreadQueue>();
        queue->Post([&] { ++ran; });
        queue.reset();
        world.Step();
        EXPECT_EQ(ran, 0);
    }
    // `ran` is still 0 here, so the two worlds below must bring it to 1 and then 2.
    MainThreadQueue queue;   // outlives the next runtimes
    for (int run = 0; run < 2; ++run) {
        test::World world;
        queue.Post([&] { ++ran; });
        world.Step();
        EXPECT_EQ(ran, run + 1);
    }
}

TEST(MainThreadQueue, ACallbackMayDestroyItsQueue) {
    test::World world;
    auto queue = std::make_unique<MainThreadQueue>();
    int ran = 0;
    queue->Post([&] {
        ++ran;
        // Frees the queue while it is running this very callback, so its loop must not touch its
        // own members afterwards.
        queue.reset();
    });
    queue->Post([&] { ++ran; });
    world.Step();
    EXPECT_EQ(ran, 1);   // the rest went with the queue
    world.Step();
    EXPECT_EQ(ran, 1);
}

}  // namespace
