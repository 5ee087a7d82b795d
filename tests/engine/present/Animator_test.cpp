/*
 * Checks an Animator that stores parameters by name and plays nothing. Triggers, numbers and bools
 * go in through setters and come back through typed getters. Alongside the current values it keeps
 * a history of the triggers set, which lets a test see what was asked for even after a reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/present/Animator.h"
#include "tests/support/World.h"

using namespace engine;

namespace {

// The state of a trigger and the record of it are separate: resetting clears the first and leaves
// the second.
TEST(Animator, TriggersStaySetUntilResetAndEverySetIsRecorded) {
    test::World world;
    auto& animator = GameObject::Create("gun").AddComponent<Animator>();
    animator.SetTrigger("fire");
    world.StepFrames(3);
    EXPECT_TRUE(animator.GetTrigger("fire")) << "nothing consumes a trigger headless";
    animator.ResetTrigger("fire");
    EXPECT_FALSE(animator.GetTrigger("fire"));
    animator.ResetTrigger("reload");   // resetting one never set is harmless
    EXPECT_FALSE(animator.GetTrigger("reload"));
    animator.SetTrigger("reload");
    animator.SetTrigger("fire");
    // The list follows the order of the calls and keeps repeats. The first "fire" is still there
    // although it was reset.
    EXPECT_EQ(animator.triggersSet(), (std::vector<std::string>{"fire", "reload", "fire"}));
}

TEST(Animator, ParametersKeepTheirTypeAndValueByName) {
    test::World world;
    auto& animator = GameObject::Create("deer").AddComponent<Animator>();
    // Reading a name before it is set gives zero or false.
    EXPECT_EQ(animator.GetInteger("state"), 0);
    EXPECT_EQ(animator.GetFloat("speed"), 0.f);
    EXPECT_FALSE(animator.GetBool("run"));

    animator.SetInteger("state", 2);
    animator.SetFloat("speed", 0.75f);
    animator.SetBool("run", true);
    animator.SetBool("run", false);
    EXPECT_EQ(animator.GetInteger("state"), 2);
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 0.75f);
    EXPECT_FALSE(animator.GetBool("run"));
    EXPECT_FALSE(animator.GetTrigger("run")) << "a bool is not a trigger";

    // Three names make three entries: setting "run" twice overwrote one entry, and asking for it
    // as a trigger added none.
    ASSERT_EQ(animator.parameters().size(), 3u);
    const AnimatorParameter* state = animator.FindParameter("state");
    // FindParameter returns null for an unknown name, so the pointer is checked before it is used.
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->type, AnimatorControllerParameterType::Int);
    EXPECT_EQ(animator.FindParameter("speed")->type, AnimatorControllerParameterType::Float);
    EXPECT_EQ(animator.FindParameter("missing"), nullptr);
}

}  // namespace
