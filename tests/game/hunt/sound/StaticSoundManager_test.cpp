#include "game/hunt/sound/StaticSoundManager.h"
#include "engine/data/DataFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "game/GameTypes.h"
#include "tests/support/HuntWorld.h"

namespace {

using engine::SceneManager;
using hunt::StaticSoundManager;

std::string Playing(const StaticSoundManager* m) {
    if (!m || !m->Audio()) return "no manager";
    engine::AudioSource* s = m->Audio();
    if (!s->isPlaying()) return s->isPaused() ? "paused" : "stopped";
    return s->clip ? s->clip->name : "no clip";
}

// First: a manager with tracks A, B. Plain: nothing. Override: a manager with overrideLoop and
// tracks C, D. Replace: a manager with destroyInstance and track D.
class StaticSoundManagerScenes : public ::testing::Test {
protected:
    void SetUp() override {
        hunt::RegisterAllTypes();
        engine::Resources::SetRoot((engine::SourceFolder() / "tests/fixtures/sound/resources").string());
        ASSERT_TRUE(SceneManager::LoadBuildList((engine::SourceFolder() / "tests/fixtures/sound/build/build.json").string()));
        ASSERT_TRUE(SceneManager::LoadSceneNow(0));
        world.Step();
        first = StaticSoundManager::Instance();
        ASSERT_NE(first, nullptr);
    }
    void Load(int index) {
        SceneManager::LoadScene(index);
        world.Step();   // applied at the end of this frame
        world.Step();   // the new scene's first frame
    }

    test::HuntWorld world;
    StaticSoundManager* first = nullptr;
};

TEST_F(StaticSoundManagerScenes, MusicPlaysOnAcrossASceneLoad) {
    EXPECT_EQ(Playing(first), "A");
    EXPECT_TRUE(first->Audio()->loop);
    EXPECT_TRUE(first->Audio()->bypassEffects && first->Audio()->bypassListenerEffects && first->Audio()->bypassReverbZones);
    world.RunFor(1);
    const float before = first->Audio()->time();

    Load(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Plain");
    EXPECT_EQ(StaticSoundManager::Instance(), first);
    EXPECT_EQ(Playing(first), "A");
    EXPECT_GT(first->Audio()->time(), before);   // the same playback, not started over

    world.RunFor(4);   // the track loops on its own
    EXPECT_EQ(Playing(first), "A");
}

TEST_F(StaticSoundManagerScenes, ALaterManagerHandsItsListOverOrTakesThePlace) {
    first->PlayNext();   // on its second track: the handed-over list still starts from its first
    world.Step();
    ASSERT_EQ(Playing(first), "B");
    ASSERT_EQ(first->currentSoundIndex, 1);
    Load(2);
    EXPECT_EQ(StaticSoundManager::Instance(), first);
    EXPECT_EQ(first->musicLoop.size(), 2u);
    EXPECT_EQ(Playing(first), "C");
    EXPECT_EQ(first->currentSoundIndex, 0);
    EXPECT_EQ(engine::FindObjectsOfType<StaticSoundManager>().size(), 1u);   // the newcomer went

    Load(3);
    StaticSoundManager* replacement = StaticSoundManager::Instance();
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(replacement, first);
    EXPECT_EQ(Playing(replacement), "D");
    EXPECT_EQ(engine::FindObjectsOfType<StaticSoundManager>().size(), 1u);

    Load(1);   // and it plays on through the next load in turn
    EXPECT_EQ(StaticSoundManager::Instance(), replacement);
    EXPECT_EQ(Playing(replacement), "D");
}

// A manager built in code over clips of the test's own.
class StaticSoundManagerButtons : public ::testing::Test {
protected:
    StaticSoundManager& Make(std::vector<engine::AudioClip*> loop, bool stopSound = false) {
        auto& go = test::HuntWorld::Inactive("Music");
        go.AddComponent<engine::AudioSource>().playOnAwake = false;
        auto& m = go.AddComponent<StaticSoundManager>();
        for (auto* c : loop) m.musicLoop.emplace_back(c);
        m.stopSound = stopSound;
        go.SetActive(true);
        world.Step();
        return m;
    }
    engine::AudioClip* Clip(std::string name) {
        clips.push_back(std::make_unique<engine::AudioClip>());
        clips.back()->name = std::move(name);
        clips.back()->length = 10;
        return clips.back().get();
    }

    std::vector<std::unique_ptr<engine::AudioClip>> clips;   // outlive the world that plays them
    test::HuntWorld world;
};

TEST_F(StaticSoundManagerButtons, PauseMovesOnAndStopStaysStoppedUntilPlay) {
    auto& m = Make({Clip("A"), Clip("B"), Clip("C")});
    ASSERT_EQ(Playing(&m), "A");

    m.Pause();
    world.Step();
    EXPECT_EQ(Playing(&m), "B");

    m.Stop();
    world.StepFrames(30);
    EXPECT_EQ(Playing(&m), "stopped");

    m.Play();   // the track it holds, from the start
    world.Step();
    EXPECT_EQ(Playing(&m), "B");

    m.Stop();
    m.PlayNext();   // playing again by any operation ends the stop
    world.Step();
    EXPECT_EQ(Playing(&m), "C");

    m.Pause();   // wraps round to the first track
    world.Step();
    EXPECT_EQ(Playing(&m), "A");

    m.Stop();
    m.Reset();
    world.Step();
    EXPECT_EQ(Playing(&m), "A");
    EXPECT_EQ(m.currentSoundIndex, 0);
}

TEST_F(StaticSoundManagerButtons, StopSoundKeepsTheNewInstanceQuiet) {
    auto& go = test::HuntWorld::Inactive("Music");
    auto& source = go.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.clip = Clip("Jingle");
    auto& m = go.AddComponent<StaticSoundManager>();
    m.musicLoop = {Clip("A")};
    m.stopSound = true;
    go.SetActive(true);
    world.StepFrames(30);
    EXPECT_EQ(Playing(&m), "stopped");
}

TEST_F(StaticSoundManagerButtons, AnEmptyListOrAMissingTrackPlaysNothing) {
    auto& empty = Make({});
    EXPECT_EQ(Playing(&empty), "stopped");
    empty.PlayNext();
    EXPECT_EQ(empty.currentSoundIndex, -1);
    empty.PlayCurrent();
    world.StepFrames(3);
    EXPECT_EQ(Playing(&empty), "stopped");
    engine::Destroy(&empty.gameObject());
    world.Step();

    auto* a = Clip("A");
    auto& gaps = Make({a, nullptr});
    ASSERT_EQ(Playing(&gaps), "A");
    gaps.currentSoundIndex = 1;
    gaps.PlayCurrent();   // no clip there: what plays goes on
    EXPECT_EQ(Playing(&gaps), "A");
    gaps.currentSoundIndex = 9;   // out of the list, as a scene might set it
    gaps.PlayCurrent();
    EXPECT_EQ(Playing(&gaps), "A");
    gaps.currentSoundIndex = 2147483647;
    gaps.PlayNext();   // wraps without overflowing: index 0
    EXPECT_EQ(gaps.currentSoundIndex, 0);
    EXPECT_EQ(Playing(&gaps), "A");
}

}  // namespace
