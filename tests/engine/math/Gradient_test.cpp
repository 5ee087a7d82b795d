#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/Near.h"

namespace {

using engine::Color;
using engine::Gradient;

TEST(Gradient, InterpolatesBetweenKeysInAnyOrderAndHoldsTheEnds) {
    Gradient g;
    // Given out of order, as a hand-edited scene may have them.
    g.keys = {{0.75f, {0, 0, 1, 0.5f}}, {0.25f, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 1}}};
    struct Case {
        float t;
        Color want;
    } cases[] = {
        {-1, {1, 0, 0, 1}},          // clamped to 0, before the first key
        {0.1f, {1, 0, 0, 1}},
        {0.25f, {1, 0, 0, 1}},
        {0.375f, {0.5f, 0.5f, 0, 1}},
        {0.625f, {0, 0.5f, 0.5f, 0.75f}},
        {0.9f, {0, 0, 1, 0.5f}},
        {std::numeric_limits<float>::quiet_NaN(), {1, 0, 0, 1}},
    };
    for (const auto& c : cases) test::ExpectNear(g.Evaluate(c.t), c.want, 1e-5f, std::to_string(c.t));
}

TEST(Gradient, WithoutKeysIsWhiteAndKeysAtOneTimeDoNotDivide) {
    test::ExpectNear(Gradient{}.Evaluate(0.3f), {1, 1, 1, 1}, 1e-5f, "empty");
    Gradient same;
    same.keys = {{0.5f, {1, 0, 0, 1}}, {0.5f, {0, 0, 1, 1}}};
    const Color c = same.Evaluate(0.5f);
    EXPECT_TRUE(c == Color({1, 0, 0, 1}) || c == Color({0, 0, 1, 1}));
}

TEST(Gradient, ReadsFromData) {
    engine::Json j = engine::Json::parse(R"({"keys": [{"time": 0, "color": [0, 0, 0]}, {"time": 1, "color": [1, 1, 1, 1]}]})");
    ASSERT_TRUE(engine::Codec<Gradient>::Check(j));
    Gradient g;
    engine::Codec<Gradient>::Read(j, g, engine::LoadContext{});
    test::ExpectNear(g.Evaluate(0.5f), {0.5f, 0.5f, 0.5f, 1}, 1e-5f, "read");
    EXPECT_FALSE(engine::Codec<Gradient>::Check(engine::Json::parse(R"({"keys": [{"time": "noon"}]})")));
}

}  // namespace
