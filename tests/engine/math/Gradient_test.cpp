/*
 * Checks how a gradient blends its colour and alpha keys at a time from 0 to 1, and what it gives
 * for times outside that range, for NaN and for missing or coinciding keys. Reading from JSON goes
 * through Check first and Read after it.
 */
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/Near.h"

namespace {

using engine::Color;
using engine::Gradient;

TEST(Gradient, InterpolatesBetweenKeysInAnyOrderAndHoldsTheEnds) {
    Gradient g;
    // Given out of order, as a hand-edited scene may have them.
    g.colorKeys = {{{0, 0, 1, 0.5f}, 0.75f}, {{1, 0, 0, 1}, 0.25f}, {{0, 1, 0, 1}, 0.5f}};
    // 0.625 lies halfway between green at 0.5 and blue at 0.75, so the alpha is also halfway, (1 +
    // 0.5) / 2 = 0.75. NaN counts as time 0.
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
    same.colorKeys = {{{1, 0, 0, 1}, 0.5f}, {{0, 0, 1, 1}, 0.5f}};
    const Color c = same.Evaluate(0.5f);
    // Either key may win; a division by the zero gap would give neither colour.
    EXPECT_TRUE(c == Color({1, 0, 0, 1}) || c == Color({0, 0, 1, 1}));
}

TEST(Gradient, ReadsFromData) {
    // The first colour has three numbers and no alpha; the midpoint's alpha of 1 shows that it is
    // read as opaque.
    engine::Json j = engine::Json::parse(R"({"colorKeys": [{"time": 0, "color": [0, 0, 0]}, {"time": 1, "color": [1, 1, 1, 1]}]})");
    ASSERT_TRUE(engine::Codec<Gradient>::Check(j));
    Gradient g;
    engine::Codec<Gradient>::Read(j, g, engine::LoadContext{});
    test::ExpectNear(g.Evaluate(0.5f), {0.5f, 0.5f, 0.5f, 1}, 1e-5f, "read");
    EXPECT_FALSE(engine::Codec<Gradient>::Check(engine::Json::parse(R"({"colorKeys": [{"time": "noon"}]})")));
}

TEST(Gradient, AlphaKeysBlendApartFromTheColourKeys) {
    Gradient empty;
    EXPECT_EQ(empty.Evaluate(0.3f), (Color{1, 1, 1, 1}));

    Gradient g;
    g.colorKeys = {{{0, 0, 1, 1}, 1}, {{1, 0, 0, 1}, 0}};   // out of order on purpose
    g.alphaKeys = {{1, 0}, {0, 1}};
    // A quarter of the way from red to blue. Both colours have alpha 1, so the 0.75 comes from the
    // alpha keys, which fall from 1 to 0.
    const Color mid = g.Evaluate(0.25f);
    EXPECT_NEAR(mid.r, 0.75f, 1e-5f);
    EXPECT_NEAR(mid.b, 0.25f, 1e-5f);
    EXPECT_NEAR(mid.a, 0.75f, 1e-5f);
    EXPECT_EQ(g.Evaluate(7), g.Evaluate(1));
    EXPECT_EQ(g.Evaluate(-1), g.Evaluate(0));
    EXPECT_EQ(g.Evaluate(std::nanf("")), g.Evaluate(0));
}

}  // namespace
