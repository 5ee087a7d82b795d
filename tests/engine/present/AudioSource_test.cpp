/*
 * Exercises audio sources without listening to anything: the tests read whether a source plays,
 * how far its clip has got and which one-shots it recorded. Frames of the world move the clip on
 * in real time scaled by pitch, and reaching the end either stops or wraps it. One-shots go into a
 * list of their own and leave the main clip alone. Pause and volume on the listener are static and
 * act on all sources, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/present/AudioListener.h"
#include "engine/present/AudioSource.h"
#include "tests/support/World.h"

using namespace engine;

namespace {

// The caller owns the clip and has to keep it alive while a source refers to it.
std::unique_ptr<AudioClip> MakeClip(std::string name, float length) {
    auto c = std::make_unique<AudioClip>();
    c->name = std::move(name);
    c->length = length;
    return c;
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Listener pause and volume are shared by the whole process. Left as they are, a paused
    // listener would freeze the sources of the next test.
    void TearDown() override { AudioListener::Reset(); }

    // The object stays inactive until the clip and playOnAwake are set, because they are looked at
    // when the source becomes enabled. The last SetActive is what may start playback.
    AudioSource& MakeSource(AudioClip* clip, bool playOnAwake = false) {
        auto& go = GameObject::Create("gun audio");
        go.SetActive(false);
        auto& s = go.AddComponent<AudioSource>();
        s.clip = Ref<AudioClip>(clip);
        s.playOnAwake = playOnAwake;
        go.SetActive(true);
        return s;
    }

    std::unique_ptr<AudioClip> music = MakeClip("theme", 1);
    std::unique_ptr<AudioClip> shot = MakeClip("shot", 0.3f);
    // Comes after the clips so that it is destroyed before them.
    test::World world;
};

// Each one-shot is recorded with its clip, its scale, the source's volume and the time, while the
// main clip keeps playing.
TEST_F(AudioSourceTest, OneShotsAreRecordedAndLeaveTheClipAlone) {
    AudioSource& s = MakeSource(music.get());
    s.volume = 0.8f;
    s.Play();
    world.StepFrames(5);
    s.PlayOneShot(shot.get(), 0.5f);
    s.PlayOneShot(shot.get());
    ASSERT_EQ(s.oneShots().size(), 2u);
    EXPECT_EQ(s.oneShots()[0].clipName, "shot");
    EXPECT_EQ(s.oneShots()[0].clip.Get(), shot.get());
    EXPECT_FLOAT_EQ(s.oneShots()[0].volumeScale, 0.5f);
    // The source's volume and the call's scale are kept apart, 0.8 and 0.5, and not multiplied
    // into 0.4.
    EXPECT_FLOAT_EQ(s.oneShots()[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(s.oneShots()[1].volumeScale, 1.f);
    EXPECT_NEAR(s.oneShots()[0].at, 0.1f, 1e-4f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.clip.Get(), music.get());
    EXPECT_NEAR(s.time(), 0.1f, 1e-4f) << "the clip went on under the one-shots";

    LogCapture log;
    s.PlayOneShot(nullptr);
    // A call without a clip adds no record and only logs.
    EXPECT_EQ(s.oneShots().size(), 2u);
    EXPECT_TRUE(log.Contains("Audio source on 'gun audio' was asked to play a one-shot without a clip"));
}

// A clip of 1 s lasts 1 / pitch seconds: 0.5 s at pitch 2 and 2 s at pitch 0.5. A time scale of 0
// changes nothing.
TEST(AudioSourceEnd, ASourceThatDoesNotLoopStopsAfterLengthOverPitch) {
    struct Case {
        float pitch;
        bool loop;
        float timeScale;   // audio runs on real time
        float stillPlayingAt, stoppedAt;   // seconds; stoppedAt 0: never stops
    };
    // Each pair of times lies 0.04 s, or two frames, before and after the expected end.
    const Case cases[] = {
        {1, false, 1, 0.96f, 1.04f},
        {2, false, 1, 0.46f, 0.54f},
        {0.5f, false, 1, 1.96f, 2.04f},
        {1, false, 0, 0.96f, 1.04f},
        {1, true, 1, 3.5f, 0},
    };
    for (const Case& c : cases) {
        test::World world;
        auto clip = MakeClip("roar", 1);
        auto& s = GameObject::Create("bear").AddComponent<AudioSource>();
        s.clip = Ref<AudioClip>(clip.get());
        s.pitch = c.pitch;
        s.loop = c.loop;
        Time::timeScale(c.timeScale);
        s.Play();
        const std::string label = "pitch " + std::to_string(c.pitch) + (c.loop ? " looping" : "") + ", time scale " +
                                  std::to_string(c.timeScale);
        world.RunFor(c.stillPlayingAt);
        EXPECT_TRUE(s.isPlaying()) << label;
        if (c.stoppedAt > 0) {
            world.RunFor(c.stoppedAt - c.stillPlayingAt);
            EXPECT_FALSE(s.isPlaying()) << label;
            // Reaching the end also rewinds, so the time reads 0 and not the clip's length.
            EXPECT_EQ(s.time(), 0.f) << label;
        } else {
            EXPECT_NEAR(s.time(), 0.5f, 1e-3f) << label << ": 3.5 s of a 1 s clip";
        }
    }
}

// Two pauses that look different from outside: pausing the source makes isPlaying false, while
// pausing the listener leaves it true and only holds the time.
TEST_F(AudioSourceTest, PauseHoldsTheTimeAndThePausedListenerHoldsEverySource) {
    AudioSource& s = MakeSource(music.get());
    s.Play();
    world.StepFrames(5);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    world.StepFrames(5);
    EXPECT_NEAR(s.time(), 0.1f, 1e-4f);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    AudioListener::pause(true);
    world.StepFrames(5);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.1f, 1e-4f);
    // Only unpaused frames count. Two runs of five were held and two ran, which makes 0.2 s in
    // all.
    AudioListener::pause(false);
    world.StepFrames(5);
    EXPECT_NEAR(s.time(), 0.2f, 1e-4f);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.f);
}

// Enabling starts a source that has playOnAwake, each time and not just the first. Disabling stops
// it.
TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEnableAndADisabledSourceStaysSilent) {
    AudioSource& s = MakeSource(music.get(), /*playOnAwake*/ true);
    EXPECT_TRUE(s.isPlaying());
    s.SetEnabled(false);
    EXPECT_FALSE(s.isPlaying()) << "disabling stops it";
    LogCapture log;
    // Both calls are refused while the source is disabled: no playback, no record, and a warning
    // for each, which makes the two counted below.
    s.Play();
    s.PlayOneShot(shot.get());
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.oneShots().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("Audio source on 'gun audio' is disabled and cannot play"));
    s.SetEnabled(true);
    EXPECT_TRUE(s.isPlaying());

    // A source without a clip stays silent, both when it is enabled with playOnAwake and when Play
    // is called.
    AudioSource& silent = MakeSource(nullptr, true);
    silent.Play();
    EXPECT_FALSE(silent.isPlaying()) << "nothing to play";
}

// The volume is held between 0 and 1: 3 becomes 1 and -1 becomes 0.
TEST_F(AudioSourceTest, ListenerVolumeIsClamped) {
    AudioListener::volume(0.25f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
    AudioListener::volume(3);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
    AudioListener::volume(-1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
}

}  // namespace

// A source fired all hunt long keeps a window of its latest one-shots, newest last.
TEST_F(AudioSourceTest, OnlyTheLatestOneShotsAreKept) {
    AudioSource& s = MakeSource(music.get());
    // The loop index serves as the volume scale, so each record carries its own number and the
    // newest can be recognised.
    for (size_t i = 0; i < 10 * AudioSource::kKeptOneShots; ++i) s.PlayOneShot(shot.get(), static_cast<float>(i));
    // The window has no exact size. It may grow to twice the kept number, so callers can rely on
    // at least that many records but must not expect a fixed count.
    EXPECT_GE(s.oneShots().size(), AudioSource::kKeptOneShots);
    EXPECT_LE(s.oneShots().size(), 2 * AudioSource::kKeptOneShots);
    // The last index used is one less than the number of calls, so finding it at the back shows
    // that trimming removes the oldest.
    EXPECT_FLOAT_EQ(s.oneShots().back().volumeScale, static_cast<float>(10 * AudioSource::kKeptOneShots - 1));
}
