#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Math.h"

namespace test {

// Colours and vectors compared channel by channel within `tolerance`, naming the case.
inline void ExpectNear(const engine::Color& got, const engine::Color& want, float tolerance, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
    EXPECT_NEAR(got.a, want.a, tolerance) << what;
}

// Layout checks run many in a row at one tolerance, so the Vector2 form has defaults.
inline void ExpectNear(const engine::Vector2& got, const engine::Vector2& want, float tolerance = 1e-3f,
                       const std::string& what = "") {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
}

inline void ExpectNear(const engine::Vector3& got, const engine::Vector3& want, float tolerance, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

}  // namespace test
