/*
 * Plays named clips on an Animation component and checks their time, weight and playing state
 * after a counted number of frames. A frame lasts 0.02 s, and a clip's time moves on by that times
 * the time scale and its own speed. Play and CrossFade choose what runs, the world's frames
 * advance it, and the wrap mode decides what happens at the end. Indexing the player by clip name
 * gives the live state, through which speed is set and progress is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/present/Animation.h"
#include "tests/support/World.h"

using namespace engine;

namespace {

// The caller keeps ownership. Players are handed only the raw pointer, so the returned object has
// to stay alive while they use it.
std::unique_ptr<AnimationClip> MakeClip(std::string name, float length, WrapMode mode) {
    auto c = std::make_unique<AnimationClip>();
    c->name = std::move(name);
    c->length = length;
    c->wrapMode = mode;
    return c;
}

class AnimationTest : public ::testing::Test {
protected:
    std::unique_ptr<AnimationClip> idle = MakeClip("idle", 2, WrapMode::Loop);
    std::unique_ptr<AnimationClip> walk = MakeClip("walk", 1, WrapMode::Loop);
    // Declared after the clips, so it is destroyed before them and its components go while the
    // clips still exist.
    test::World world;

    // Registers the clips but starts none and leaves the default clip unset, so a test decides
    // itself when playback begins.
    Animation& MakePlayer(std::vector<AnimationClip*> list) {
        auto& go = GameObject::Create("deer");
        auto& anim = go.AddComponent<Animation>();
        for (auto* c : list) anim.clips.emplace_back(c);
        return anim;
    }
};

// A fade of 0.1 s lasts five frames. The test looks at it after two frames, with both clips
// running, and again after ten, when only the new one is left.
TEST_F(AnimationTest, CrossFadeStopsTheOthersAndPlaysTheNewOneAtItsSpeed) {
    Animation& anim = MakePlayer({idle.get(), walk.get()});
    ASSERT_TRUE(anim.Play("idle"));
    world.StepFrames(10);
    EXPECT_NEAR(anim["idle"]->time, 0.2f, 1e-4f);

    anim.CrossFade("walk", 0.1f);
    // Speed scales the clip's time but not the fade: after two frames the weight is 0.04 / 0.1 =
    // 0.4, the same as at speed 1, and the old clip holds the remaining 0.6.
    anim["walk"]->speed = 2;
    world.StepFrames(2);   // half way through the fade both run, blended
    EXPECT_TRUE(anim.IsPlaying("idle"));
    EXPECT_TRUE(anim.IsPlaying("walk"));
    EXPECT_NEAR(anim["walk"]->weight, 0.4f, 1e-4f);
    EXPECT_NEAR(anim["idle"]->weight, 0.6f, 1e-4f);

    world.StepFrames(8);   // 0.2 s after the cross-fade
    EXPECT_FALSE(anim.IsPlaying("idle"));
    EXPECT_EQ(anim["idle"]->time, 0.f) << "a stopped clip rewinds";
    EXPECT_TRUE(anim.IsPlaying("walk"));
    EXPECT_TRUE(anim.isPlaying());
    EXPECT_FLOAT_EQ(anim["walk"]->weight, 1.f);
    EXPECT_NEAR(anim["walk"]->time, 0.4f, 1e-4f) << "0.2 s at speed 2";
}

// With no fade time the switch happens inside the call, so the first checks need no frame in
// between.
TEST_F(AnimationTest, CrossFadeWithoutFadeTimeAndPlaySwitchAtOnce) {
    Animation& anim = MakePlayer({idle.get(), walk.get()});
    anim.Play("idle");
    anim.CrossFade("walk", 0);
    EXPECT_FALSE(anim.IsPlaying("idle"));
    EXPECT_TRUE(anim.IsPlaying("walk"));
    world.StepFrames(5);
    anim.Play("walk");   // already playing: goes on without rewinding
    EXPECT_NEAR(anim["walk"]->time, 0.1f, 1e-4f);
    // Rewind is what sets the time back to 0. Play on a running clip would have left it at 0.1.
    anim.Rewind("walk");
    anim.Play("walk");   // from the start
    EXPECT_EQ(anim["walk"]->time, 0.f);
    EXPECT_TRUE(anim.IsPlaying("walk"));
}

// The clip's own mode decides unless it is Default. Then the player's mode decides, and if that is
// Default too the clip plays once. A number outside the enum also plays once.
TEST(AnimationWrap, AClipThatDoesNotLoopStopsAtItsEnd) {
    struct Case {
        WrapMode clipMode;
        WrapMode playerMode;
        float speed;
        float stillPlayingAt, stoppedAt;   // seconds; stoppedAt 0: never stops
    };
    // The clip is 0.5 s long, so it ends at 0.5 s, or at 1 s at half speed. The two times lie 0.04
    // s, or two frames, on either side of that end. The modes that never stop are watched for 3 s,
    // six times the length.
    const Case cases[] = {
        {WrapMode::Once, WrapMode::Default, 1, 0.46f, 0.54f},
        {WrapMode::Default, WrapMode::Default, 1, 0.46f, 0.54f},   // Default everywhere is Once
        {WrapMode::Once, WrapMode::Default, 0.5f, 0.96f, 1.04f},
        {WrapMode::Default, WrapMode::Loop, 1, 3.f, 0},
        {WrapMode::Loop, WrapMode::Once, 1, 3.f, 0},
        {WrapMode::ClampForever, WrapMode::Default, 1, 3.f, 0},
        {WrapMode::PingPong, WrapMode::Default, 1, 3.f, 0},
        {static_cast<WrapMode>(77), WrapMode::Default, 1, 0.46f, 0.54f},   // a number no mode has
    };
    for (const Case& c : cases) {
        test::World w;
        auto clip = MakeClip("die", 0.5f, c.clipMode);
        auto& anim = GameObject::Create("boar").AddComponent<Animation>();
        anim.wrapMode = c.playerMode;
        anim.clips.emplace_back(clip.get());
        anim.Play("die");
        anim["die"]->speed = c.speed;
        const std::string label = "clip mode " + std::to_string(static_cast<int>(c.clipMode)) + ", player mode " +
                                  std::to_string(static_cast<int>(c.playerMode)) + ", speed " + std::to_string(c.speed);
        w.RunFor(c.stillPlayingAt);
        EXPECT_TRUE(anim.IsPlaying("die")) << label;
        if (c.stoppedAt > 0) {
            // Runs only the time between the two checks, such as 0.54 - 0.46 = 0.08 s, because the
            // world has already reached the first.
            w.RunFor(c.stoppedAt - c.stillPlayingAt);
            EXPECT_FALSE(anim.IsPlaying("die")) << label;
            EXPECT_FALSE(anim.isPlaying()) << label;
        }
    }
}

// Five frames add nothing at scale 0 and 5 * 0.02 * 0.5 = 0.05 s at half scale. A disabled player
// then adds nothing more, yet still counts its clip as playing.
TEST_F(AnimationTest, ClipsAdvanceInScaledTimeOnlyWhileThePlayerIsEnabled) {
    Animation& anim = MakePlayer({walk.get()});
    anim.Play("walk");
    Time::timeScale(0);
    world.StepFrames(5);
    EXPECT_EQ(anim["walk"]->time, 0.f);
    Time::timeScale(0.5f);
    world.StepFrames(5);
    EXPECT_NEAR(anim["walk"]->time, 0.05f, 1e-4f);
    anim.SetEnabled(false);
    world.StepFrames(5);
    EXPECT_NEAR(anim["walk"]->time, 0.05f, 1e-4f);
    EXPECT_TRUE(anim.IsPlaying("walk")) << "disabling holds the clip, it does not stop it";
    // The time scale is static and not part of the player, so it is set back to normal.
    Time::timeScale(1);
}

// A name that is not found must be noticed before anything else is touched, or CrossFade would
// fade out the running clip with nothing to replace it.
TEST_F(AnimationTest, UnknownClipsAreLoggedAndChangeNothing) {
    Animation& anim = MakePlayer({idle.get()});
    anim.Play("idle");
    LogCapture log;
    EXPECT_FALSE(anim.Play("run"));
    anim.CrossFade("run", 0.2f);
    EXPECT_TRUE(anim.IsPlaying("idle"));
    EXPECT_FALSE(anim.IsPlaying("run"));
    EXPECT_EQ(anim["run"], nullptr);
    EXPECT_EQ(anim.GetClip("run"), nullptr);
    EXPECT_EQ(anim.GetClip("idle"), idle.get());
    // One warning comes from Play and one from CrossFade. The lookups by index and by GetClip just
    // return null and log nothing.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("Animation 'deer' has no clip named 'run'"));
}

TEST_F(AnimationTest, TheDefaultClipPlaysWhenEnabled) {
    auto& go = GameObject::Create("bird");
    // The object is inactive while it is set up because the default clip starts at the moment of
    // enabling. Set on an active object, it would come too late for that.
    go.SetActive(false);
    auto& anim = go.AddComponent<Animation>();
    anim.clip = Ref<AnimationClip>(walk.get());
    go.SetActive(true);
    EXPECT_TRUE(anim.IsPlaying("walk"));
    // The default clip counts as one of the player's clips although it was never put in the list.
    EXPECT_EQ(anim.GetClipCount(), 1);
}

}  // namespace
