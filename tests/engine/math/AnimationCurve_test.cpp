/*
 * Checks that a curve is evaluated as a cubic through its keys, with a tangent on each side of a
 * key, and that empty, coinciding or tangent-free keys still give usable values.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

namespace {

using engine::AnimationCurve;

TEST(AnimationCurve, FollowsItsKeysAndTangentsAndHoldsTheEnds) {
    AnimationCurve linear;   // tangents equal to the slope: a straight line
    linear.keys = {{2, 3, -1, -1}, {0, 5, -1, -1}};
    AnimationCurve flat;     // flat tangents: an ease in and out
    flat.keys = {{0, 0, 0, 0}, {1, 1, 0, 0}};
    // On the flat curve the value is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. The
    // linear keys are given out of order, so these cases also need them sorted by time.
    struct Case {
        const AnimationCurve& curve;
        float t;
        float want;
    } cases[] = {
        {linear, -1, 5}, {linear, 0, 5}, {linear, 0.5f, 4.5f}, {linear, 1, 4}, {linear, 2, 3}, {linear, 9, 3},
        {flat, 0.5f, 0.5f}, {flat, 0.25f, 0.15625f}, {flat, 0.75f, 0.84375f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.want, 1e-5f) << c.t;
}

TEST(AnimationCurve, EmptyIsZeroAndKeysAtOneTimeDoNotDivide) {
    EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0.f);
    AnimationCurve same;
    same.keys = {{1, 2}, {1, 4}};
    const float v = same.Evaluate(1);
    EXPECT_TRUE(v == 2 || v == 4);
    EXPECT_TRUE(std::isfinite(same.Evaluate(0.5f)));
}

TEST(AnimationCurve, ReadsFromDataWithTangentsOptional) {
    engine::Json j = engine::Json::parse(R"({"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 1}]})");
    ASSERT_TRUE(engine::Codec<AnimationCurve>::Check(j));
    AnimationCurve c;
    engine::Codec<AnimationCurve>::Read(j, c, engine::LoadContext{});
    // Both values are 1, so the midpoint stays 1 when the omitted tangents are flat.
    EXPECT_NEAR(c.Evaluate(0.5f), 1, 1e-6f);
}

}  // namespace
