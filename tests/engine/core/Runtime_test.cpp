// The engine's state (clocks, random source, prefs, resources, screen) is one runtime's: a second
// live runtime is refused before it touches any of it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

TEST(Runtimes, ASecondLiveRuntimeIsRefusedAndLeavesTheFirstAsItWas) {
    ManualClock clock;
    auto first = std::make_unique<Runtime>(&clock);
    // Three frames move the counter off zero, so a second runtime that reset the shared clock
    // state would show in the frame check below.
    first->StepFrames(3);
    GameObject& kept = GameObject::Create("kept");
    Ref<GameObject> keptRef(&kept);

    ManualClock otherClock;
    std::string error;
    try {
        // If no exception came, error would stay empty and the comparison after the catch would
        // fail.
        Runtime second(&otherClock);
    } catch (const std::logic_error& e) {
        error = e.what();
    }
    EXPECT_EQ(error, "An engine runtime is already live; destroy it before making another");

    EXPECT_EQ(&Runtime::Current(), first.get());
    EXPECT_EQ(Time::frameCount(), 3);
    GameObject& made = GameObject::Create("made");
    EXPECT_EQ(made.scene(), &first->ActiveScene());
    first->Step(0.02);
    EXPECT_EQ(Time::frameCount(), 4);
    EXPECT_TRUE(keptRef);
    // Freeing the runtime takes its objects along, so kept and made dangle from here on; only the
    // Ref may still be asked.
    first.reset();
    EXPECT_FALSE(keptRef);
    EXPECT_EQ(Runtime::TryCurrent(), nullptr);
}

TEST(Runtimes, OneAfterAnotherEachStartsFresh) {
    ManualClock clock;
    // Both the clock and this source are declared outside the loop because they must outlive each
    // runtime that points at them.
    ScriptedRandom scripted;
    for (int run = 0; run < 2; ++run) {
        Runtime runtime(&clock);
        EXPECT_EQ(Time::frameCount(), 0);
        EXPECT_TRUE(runtime.ActiveScene().roots().empty());
        EXPECT_NE(&Random::Source(), &scripted) << "the last run's source went with it";
        Random::SetSource(&scripted);
        // The first run's object would make the second run's empty-roots check fail if it
        // survived.
        GameObject::Create("left behind");
        runtime.StepFrames(2);
    }
    EXPECT_EQ(Runtime::TryCurrent(), nullptr);
    EXPECT_NE(&Random::Source(), &scripted);
}

}  // namespace
