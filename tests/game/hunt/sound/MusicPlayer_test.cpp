/*
 * Runs a MusicPlayer over made-up clips of known length and asks its audio source what is playing.
 * Enabling the player raises enableEvent and starts a coroutine that plays the list clip by clip;
 * disabling stops the sound, and the next enable goes on from there. Clips start on a frame after
 * the enable, so tests step the world before they look. The shuffle tests also take over the
 * random source.
 */
#include "game/hunt/sound/MusicPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "tests/support/HuntWorld.h"

namespace {

using hunt::MusicPlayer;

class MusicPlayerTest : public ::testing::Test {
protected:
    MusicPlayer& Make(std::vector<engine::AudioClip*> list, bool randomize = false) {
        // The list, the shuffle flag and the listener are set while the object is inactive, since
        // SetActive enables the player and raises the first event.
        auto& go = test::HuntWorld::Inactive("Radio");
        go.AddComponent<engine::AudioSource>().playOnAwake = false;
        auto& p = go.AddComponent<MusicPlayer>();
        for (auto* c : list) p.playlist.emplace_back(c);
        p.randomize = randomize;
        p.enableEvent.AddListener([this](bool on) { events.push_back(on); });
        go.SetActive(true);
        return p;
    }
    // The fixture owns the clips through unique_ptr, so the returned pointers stay good when the
    // vector grows.
    engine::AudioClip* Clip(std::string name, float length) {
        clips.push_back(std::make_unique<engine::AudioClip>());
        clips.back()->name = std::move(name);
        clips.back()->length = length;
        return clips.back().get();
    }
    static std::string Playing(const MusicPlayer& p) {
        auto* s = p.GetComponent<engine::AudioSource>();
        return s->isPlaying() && s->clip ? s->clip->name : "-";
    }

    // Before the world, which reports the last disable as it goes.
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    std::vector<bool> events;
    test::HuntWorld world;
};

TEST_F(MusicPlayerTest, PlaysItsClipsOneAfterAnotherAndRoundAgain) {
    auto& p = Make({Clip("A", 1), Clip("B", 2)});
    EXPECT_EQ(events, std::vector<bool>{true});
    world.Step();
    EXPECT_EQ(Playing(p), "A");
    // A lasts one second and B two, so 1.5 seconds on B is playing, and two seconds later A is in
    // its second round.
    world.RunFor(1.5);
    EXPECT_EQ(Playing(p), "B");
    world.RunFor(2);
    EXPECT_EQ(Playing(p), "A");
    EXPECT_EQ(p.Index(), 0);

    p.SetEnabled(false);
    EXPECT_EQ(Playing(p), "-");
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    p.SetEnabled(true);   // goes on with the next clip
    world.Step();
    EXPECT_EQ(Playing(p), "B");
}

TEST_F(MusicPlayerTest, SwitchingActsAtMostOncePerDurationOfRealTime) {
    auto& p = Make({Clip("A", 10)});
    world.RunFor(1);
    p.SwitchEnableState();
    EXPECT_FALSE(p.enabled());
    world.RunFor(0.3);
    p.SwitchEnableState();   // too soon
    EXPECT_FALSE(p.enabled());
    engine::Time::timeScale(0);   // real time runs on while paused
    world.RunFor(0.3);
    // This is 0.6 seconds after the first switch but 0.3 after the refused one, so a refused call
    // must not start the wait over.
    p.SwitchEnableState();
    EXPECT_TRUE(p.enabled());
}

TEST_F(MusicPlayerTest, AQuickOffAndOnRunsOneChainOnly) {
    auto& p = Make({Clip("A", 1), Clip("B", 1), Clip("C", 1)});
    // Were the first chain left running beside the second, both would move the index on and a
    // track would be skipped.
    p.SetEnabled(false);   // before its first clip started
    p.SetEnabled(true);
    world.Step();
    EXPECT_EQ(Playing(p), "A");
    world.RunFor(1.1);
    EXPECT_EQ(Playing(p), "B");
}

TEST_F(MusicPlayerTest, EmptyPlaylistsAndMissingClipsPlayNothing) {
    auto& empty = Make({});
    world.RunFor(1);
    EXPECT_EQ(Playing(empty), "-");
    // An empty list ends the coroutine at once; a loop with no clip to wait for would have nothing
    // to do.
    EXPECT_EQ(empty.RunningCoroutines(), 0);

    auto& gaps = Make({nullptr, Clip("B", 1)});
    world.Step();
    EXPECT_EQ(Playing(gaps), "-");
    world.Step();   // the missing one is passed over on the next frame
    EXPECT_EQ(Playing(gaps), "B");
}

TEST_F(MusicPlayerTest, ShufflingNeverPlaysOneTrackTwiceInARow) {
    // Two tracks, scripted so the reshuffle would put the track just heard next.
    {
        // Made without shuffling so that A is sure to come first. Shuffling goes on afterwards and
        // takes effect at the next enable, where the scripted order would repeat A and B has to be
        // chosen instead.
        auto& p = Make({Clip("A", 1), Clip("B", 1)}, false);
        p.randomize = true;
        world.Step();
        ASSERT_EQ(Playing(p), "A");
        p.SetEnabled(false);
        world.random.Push(0.9f);   // (0, 1) swaps: B, A, and the next index is 1: A again
        world.random.Push(0.0f);   // (1, 0) stays
        p.SetEnabled(true);
        world.Step();
        EXPECT_EQ(Playing(p), "B");
        engine::Destroy(&p.gameObject());
        world.Step();
    }
    // Many random reshuffles over three tracks.
    engine::SeededRandom seeded(7);
    engine::Random::SetSource(&seeded);
    auto& p = Make({Clip("A", 1), Clip("B", 1), Clip("C", 1)}, true);
    world.Step();
    std::string last = Playing(p);
    for (int round = 0; round < 200; ++round) {
        // Off and on again forces a reshuffle without waiting for a clip to end.
        p.SetEnabled(false);
        p.SetEnabled(true);
        world.Step();
        const std::string now = Playing(p);
        ASSERT_NE(now, last) << "round " << round;
        last = now;
    }
    // The seeded source is a local object, so the world's own source is put back before it goes
    // out of scope.
    engine::Random::SetSource(&world.random);
}

}  // namespace
