/*
 * Drives scene loads frame by frame and checks the order of what follows: the request, the end of
 * the old scene, the waking of the new one and its first Start. A recorder behaviour in the
 * fixture scenes appends its lifecycle calls to one shared list, which the tests compare in order.
 * Scenes are asked for by their index in the build list, so that list is loaded before each test.
 * Failed loads must leave the active scene and the list as they were.
 */
#include "engine/data/SceneManager.h"
#include "engine/data/DataFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "tests/support/World.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::SceneManager;

// One list for all recorders and the sceneLoaded subscriber, so order across objects is kept. It
// outlives each test's world, so SetUp must empty it.
std::vector<std::string> events;

// Records its lifecycle; asks for a scene load from its frame step when told to.
class SmRecorder final : public engine::Behaviour {
    ENGINE_TYPE(SmRecorder, engine::Behaviour)
public:
    std::string label;
    // Read in Awake, so it has to come from the scene file: setting it on a live object is too
    // late.
    bool survive = false;
    Ref<GameObject> other;
    // Build index to ask for at the next Update; below zero asks for nothing. It is not in
    // Describe, so a test sets it on the live object.
    int loadOnFrame = -1;

    static void Describe(engine::FieldTable<SmRecorder>& t) {
        t.Field("label", &SmRecorder::label);
        t.Field("survive", &SmRecorder::survive);
        t.Field("other", &SmRecorder::other);
    }

protected:
    void Awake() override {
        events.push_back(label + " awake");
        if (survive) engine::DontDestroyOnLoad(gameObject());
    }
    void OnEnable() override { events.push_back(label + " enable"); }
    void Start() override { events.push_back(label + " start"); }
    void Update() override {
        if (loadOnFrame < 0) return;
        SceneManager::LoadScene(loadOnFrame);
        // Reset so that a recorder that is still alive next frame does not ask again.
        loadOnFrame = -1;
        // Still here: the load waits for the end of the frame.
        events.push_back(label + " asked, still in " + gameObject().scene()->name);
    }
    void OnDisable() override { events.push_back(label + " disable"); }
    void OnDestroy() override { events.push_back(label + " destroy"); }
};

// The first recorder found with this label, or null when there is none.
SmRecorder* Find(const std::string& label) {
    for (auto* r : engine::FindObjectsOfType<SmRecorder>())
        if (r->label == label) return r;
    return nullptr;
}

class SceneManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::TypeRegistry::Add<SmRecorder>(); }
    void SetUp() override {
        events.clear();
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without
        // its build list.
        ASSERT_TRUE(SceneManager::LoadBuildList((engine::SourceFolder() / "tests/fixtures/data/build/build.json").string()));
    }
    // Loads the first scene and runs its first frame.
    void StartFirst() {
        ASSERT_TRUE(SceneManager::LoadSceneNow(0));
        world.Step();
        // Drops the lines of the first scene's own start, so a test's expected list begins with
        // what it does itself.
        events.clear();
    }

    test::World world;
    engine::LogCapture log;
};

TEST_F(SceneManagerTest, LoadsObjectsWithTheirFieldsThenWakesThemInFileOrderAndStartsBeforeTheFirstFrame) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 4);
    auto loaded = SceneManager::sceneLoaded.Subscribe([](engine::Scene& s) { events.push_back("loaded " + s.name); });

    // Index 9 is past the four scenes. The expected list has no line for it, so a failed load does
    // not reach the subscriber.
    EXPECT_FALSE(SceneManager::LoadSceneNow(9));
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));

    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    // Told once the scene is live, and only of a scene that loaded.
    EXPECT_EQ(events, (std::vector<std::string>{"new-a awake", "new-a enable", "new-b awake", "new-b enable", "loaded Second"}));
    ASSERT_NE(Find("new-a"), nullptr);
    // new-a wakes before new-b, yet its reference already leads to new-b's object.
    EXPECT_EQ(Find("new-a")->other.Get(), &Find("new-b")->gameObject());
    world.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"new-a awake", "new-a enable", "new-b awake", "new-b enable",
                                                 "loaded Second", "new-a start", "new-b start"}));
}

TEST_F(SceneManagerTest, ASyncLoadIsAppliedAtTheEndOfTheFrameAfterTheOldSceneIsGone) {
    StartFirst();
    // A Ref turns false once its object is destroyed, which the checks after the step rely on; a
    // plain pointer would dangle.
    Ref<SmRecorder> keeper = Find("keeper");
    Ref<SmRecorder> old = Find("old-a");
    ASSERT_TRUE(keeper && old);
    EXPECT_EQ(keeper->gameObject().scene(), &world.runtime.SurviveScene());
    old->loadOnFrame = 1;

    world.Step();

    // The old scene goes in two passes, both disables before the first destroy, and only then do
    // the new objects wake. No start line is here: Start comes with the next frame, as the last
    // list shows.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "old-a asked, still in First",
                          "old-a disable", "old-b disable", "old-a destroy", "old-b destroy",
                          "new-a awake", "new-a enable", "new-b awake", "new-b enable",
                      }));
    EXPECT_FALSE(old);
    EXPECT_TRUE(keeper) << "marked to survive: not disabled, destroyed or enabled again";
    EXPECT_TRUE(keeper->isActiveAndEnabled());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    events.clear();
    world.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"new-a start", "new-b start"}));
}

TEST_F(SceneManagerTest, AnAsyncLoadCompletesOverLaterFrames) {
    StartFirst();

    auto op = SceneManager::LoadSceneAsync(1);

    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.f);
    // The load takes two frames. After the first it stands at 0.9 with the old scene still active
    // and undisturbed; the second swaps the scenes and brings it to 1.
    world.Step();
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    EXPECT_TRUE(events.empty());
    world.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(events.front(), "old-a disable");
    EXPECT_EQ(events.back(), "new-b enable");
}

TEST_F(SceneManagerTest, AnIndexOutsideTheBuildListOrABrokenSceneLoadsNothing) {
    StartFirst();
    Ref<SmRecorder> old = Find("old-a");

    // Four scenes have indices 0 to 3, so 4 is the first past the end.
    SceneManager::LoadScene(4);
    EXPECT_EQ(SceneManager::LoadSceneAsync(-1), nullptr);
    world.Step();
    EXPECT_TRUE(log.Contains("Scene with build index 4 is not in the build list (4 scenes)"));
    EXPECT_TRUE(log.Contains("Scene with build index -1 is not in the build list (4 scenes)"));

    SceneManager::LoadScene(2);   // a malformed file
    world.Step();
    EXPECT_TRUE(log.ContainsPart("Broken.json: objects[0].children[0].position must be [x, y, z]"));

    // An index outside the list gives no operation, but a listed scene gives one even when its
    // file cannot be read. It still becomes done, so a caller waiting on isDone() is released;
    // progress staying at 0 tells the failure from a finished load.
    auto missing = SceneManager::LoadSceneAsync(3);   // listed, but no file
    ASSERT_NE(missing, nullptr);
    world.StepFrames(2);
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->progress(), 0.f);
    EXPECT_TRUE(log.ContainsPart("Cannot read"));

    EXPECT_TRUE(events.empty()) << "the old scene was not touched";
    EXPECT_TRUE(old);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
}

TEST_F(SceneManagerTest, ABadBuildListKeepsTheOneBefore) {
    // First a readable file that is a scene and not a build list, then one that does not exist.
    // Neither may clear the list loaded in SetUp.
    EXPECT_FALSE(SceneManager::LoadBuildList((engine::SourceFolder() / "tests/fixtures/data/build/scenes/First.json").string()));
    EXPECT_FALSE(SceneManager::LoadBuildList((engine::SourceFolder() / "tests/fixtures/data/build/none.json").string()));
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 4);
    EXPECT_TRUE(log.ContainsPart("the build list must be"));
}

TEST_F(SceneManagerTest, NamesTheBuildsScenesByTheirEntries) {
    EXPECT_EQ(SceneManager::NameInBuild(0), "First");
    EXPECT_EQ(SceneManager::NameInBuild(3), "Missing");   // named by the list, not read
    EXPECT_EQ(SceneManager::NameInBuild(4), "");
    EXPECT_EQ(SceneManager::NameInBuild(-1), "");
}

}  // namespace
