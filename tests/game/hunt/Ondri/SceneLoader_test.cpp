/*
 * Runs the scene loader over a small build of four scenes and records which scene is active after
 * each frame. A load goes either straight to its target or through the preloader scene, whose own
 * loader picks the target out of a static storage and then clears it. LoadOnFrame asks from inside
 * a frame, and Run collects the results that the tests compare. The storage outlives a test, so
 * the fixture clears it on both sides.
 */
#include "game/hunt/Ondri/SceneLoader.h"
#include "engine/data/DataFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/SceneManager.h"
#include "game/hunt/Ondri/RegisterOndri.h"
#include "tests/support/HuntWorld.h"

namespace {

using engine::SceneManager;
using Ondri::SceneLoader;

// Asks for a load from its frame step, as a button would, and notes that it is still there after.
class LoadOnFrame final : public engine::Behaviour {
    ENGINE_TYPE(LoadOnFrame, engine::Behaviour)
public:
    int index = 0;
    bool usePreloader = false;
    bool async = false;
    std::vector<std::string>* notes = nullptr;

protected:
    // The note is written after LoadScene returns and reads the object's scene, which works only
    // if the load has not yet torn that scene down. Destroying itself keeps it to one request.
    void Update() override {
        SceneLoader::LoadScene(index, usePreloader, async);
        notes->push_back("asked in " + gameObject().scene()->name);
        engine::Destroy(this);
    }
};

// Menu, Hunt, Garage and the preloader; each scene holds a loader.
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ondri::RegisterTypes();
        SceneLoader::Storage::clear();
        // The indices used throughout follow this list: 0 Menu, 1 Hunt, 2 Garage, 3 Preloader.
        ASSERT_TRUE(SceneManager::LoadBuildList((engine::SourceFolder() / "tests/fixtures/Ondri/build/build.json").string()));
        ASSERT_TRUE(SceneManager::LoadSceneNow(0));
        world.Step();
    }
    void TearDown() override { SceneLoader::Storage::clear(); }

    // Asks from the next frame, then runs `frames` frames noting the scene after each.
    void AskAndRun(int index, bool usePreloader, bool async, int frames = 10) {
        auto& go = engine::GameObject::Create("Button");
        auto& button = go.AddComponent<LoadOnFrame>();
        button.index = index;
        button.usePreloader = usePreloader;
        button.async = async;
        button.notes = &notes;
        Run(frames);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Step();
            const std::string name = SceneManager::GetActiveScene().name;
            // `scenes` takes a name only when it changes, while `sceneAfterFrame` keeps one entry
            // per frame: Menu, Preloader, Preloader, Garage gives three entries in the first and
            // four in the second.
            if (scenes.empty() || scenes.back() != name) scenes.push_back(name);
            sceneAfterFrame.push_back(name);
        }
    }

    test::HuntWorld world;
    std::vector<std::string> notes;
    std::vector<std::string> scenes;            // scenes in the order they were active
    std::vector<std::string> sceneAfterFrame;
};

TEST_F(SceneLoaderTest, ThePreloaderCarriesTheTargetAndLoadsItInTheBackground) {
    // By way of the preloader the outcome is the same for both values of `async`.
    for (bool async : {false, true}) {
        SCOPED_TRACE(async);
        // The pass before ended in Garage, so Menu is loaded again and the records emptied.
        ASSERT_TRUE(SceneManager::LoadSceneNow(0));
        scenes.clear();
        sceneAfterFrame.clear();
        notes.clear();

        AskAndRun(2, true, async);

        EXPECT_EQ(notes, std::vector<std::string>{"asked in Menu"});
        EXPECT_EQ(scenes, (std::vector<std::string>{"Menu", "Preloader", "Garage"}));
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
        EXPECT_EQ(sceneAfterFrame.front(), "Menu") << "the preloader itself loads in the background";
        auto preloaderFrames = std::count(sceneAfterFrame.begin(), sceneAfterFrame.end(), "Preloader");
        EXPECT_GE(preloaderFrames, 2) << "the target is read over later frames while the loader polls";

        const auto storage = SceneLoader::Storage::Instance();
        EXPECT_FALSE(storage->loadScene);
        EXPECT_EQ(storage->sceneIndex, 0);
        EXPECT_TRUE(world.log.Lines().empty()) << world.log.Texts().front();
    }
}

TEST_F(SceneLoaderTest, ThePreloaderStoresTheTargetThenHandsItOnOnce) {
    SceneLoader::LoadScene(2, true, false);
    // Held across the load so that it can be compared with the storage that replaces it.
    const auto pending = SceneLoader::Storage::Instance();
    EXPECT_TRUE(pending->loadScene);
    EXPECT_EQ(pending->sceneIndex, 2);

    Run(10);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
    EXPECT_NE(SceneLoader::Storage::Instance(), pending) << "a fresh storage took its place";
    EXPECT_TRUE(pending->loadScene) << "the old storage is not changed by clear";
    EXPECT_EQ(pending->sceneIndex, 2);
}

TEST_F(SceneLoaderTest, ADirectLoadHappensAtTheEndOfTheFrameAndLeavesTheStorageAlone) {
    // A leftover index without the `loadScene` flag. A direct load must neither act on it nor wipe
    // it.
    SceneLoader::Storage::Instance()->sceneIndex = 2;   // an earlier target, not yet taken

    AskAndRun(1, false, false, 1);

    EXPECT_EQ(notes, std::vector<std::string>{"asked in Menu"}) << "the caller lives on after its call";
    // One frame was run and Hunt is already active at its end, unlike the background loads, where
    // Menu is still active after the first frame.
    EXPECT_EQ(sceneAfterFrame, std::vector<std::string>{"Hunt"});
    EXPECT_FALSE(SceneLoader::Storage::Instance()->loadScene);
    EXPECT_EQ(SceneLoader::Storage::Instance()->sceneIndex, 2);
    Run(5);
    EXPECT_EQ(scenes, std::vector<std::string>{"Hunt"}) << "the hunt's loader has nothing to do";
}

TEST_F(SceneLoaderTest, ADirectBackgroundLoadSkipsThePreloader) {
    AskAndRun(2, false, true);

    EXPECT_EQ(scenes, (std::vector<std::string>{"Menu", "Garage"}));
    EXPECT_FALSE(SceneLoader::Storage::Instance()->loadScene);
}

TEST_F(SceneLoaderTest, ThePreloaderOpenedWithNothingPendingStaysOpen) {
    // Opened directly, with no target stored, so its loader has nothing to pass on.
    ASSERT_TRUE(SceneManager::LoadSceneNow(3));
    Run(10);
    EXPECT_EQ(scenes, std::vector<std::string>{"Preloader"});

    // A target survives one pass only.
    AskAndRun(1, true, true);
    ASSERT_EQ(scenes.back(), "Hunt");
    // The pass to Hunt used up its target; were it still stored, this second visit would move on
    // to Hunt again.
    ASSERT_TRUE(SceneManager::LoadSceneNow(3));
    scenes.clear();
    Run(10);
    EXPECT_EQ(scenes, std::vector<std::string>{"Preloader"});
}

TEST_F(SceneLoaderTest, AnIndexOutsideTheBuildIsLoggedAndNothingLoads) {
    struct Case {
        int index;
        bool usePreloader;
        bool async;
    };
    // With four scenes the valid indices are 0 to 3, so 4 is the first one too high and -1 the
    // first too low. Both routes are tried on either side of the range.
    for (const Case c : {Case{4, true, true}, Case{-1, true, false}, Case{7, false, true}, Case{-2, false, false}}) {
        SCOPED_TRACE(c.index);
        world.log.Clear();
        scenes.clear();

        AskAndRun(c.index, c.usePreloader, c.async, 5);

        EXPECT_EQ(scenes, std::vector<std::string>{"Menu"});
        EXPECT_EQ(world.log.Texts(), std::vector<std::string>{"SceneLoader: scene " + std::to_string(c.index) +
                                                              " is not in the build (4 scenes); nothing is loaded"});
        // A refused index must not be stored, or the next visit to the preloader would try to load
        // it.
        EXPECT_FALSE(SceneLoader::Storage::Instance()->loadScene);
    }
}

}  // namespace

namespace {

TEST(ShippedBuild, EndsWithAPreloaderThatHoldsALoader) {
    test::HuntWorld world;
    Ondri::RegisterTypes();
    // The preloader is looked up by position, count minus one, so a scene added behind it in the
    // build makes this test fail.
    const int last = SceneManager::sceneCountInBuildSettings() - 1;
    ASSERT_GE(last, 1);
    ASSERT_TRUE(SceneManager::LoadSceneNow(last));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Preloader");
    EXPECT_NE(engine::FindObjectOfType<SceneLoader>(), nullptr);
    EXPECT_TRUE(world.log.Lines().empty()) << world.log.Texts().front();
}

}  // namespace
