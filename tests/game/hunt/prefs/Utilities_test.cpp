/*
 * Checks the layer test on 32-bit masks, and that ClearPrefs removes string and int entries alike.
 */
#include "game/hunt/prefs/Utilities.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/data/Prefs.h"
#include "tests/support/HuntWorld.h"

namespace {

using hunt::Utilities;

// The layer is cut to its low five bits, so numbers outside 0 to 31 wrap: 41 reads bit 9, -1 reads
// bit 31, and 32 and -32 read bit 0. INT32_MIN has bit 31 alone set.
TEST(Utilities, AMaskContainsTheLayerOfItsLowFiveBits) {
    const struct Case {
        int32_t mask;
        int layer;
        bool expected;
    } cases[] = {
        {1 << 9, 9, true},      {1 << 9, 8, false}, {1 << 9, 41, true}, {INT32_MIN, 31, true},
        {INT32_MIN, -1, true},  {1, 32, true},      {1, -32, true},     {0, 0, false},
        {-1, 17, true},         {~(1 << 4), 4, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utilities::IsMaskContainsLayer(c.mask, c.layer), c.expected) << c.mask << " " << c.layer;
}

TEST(Utilities, ClearPrefsRemovesEveryKey) {
    test::HuntWorld world;
    auto& prefs = engine::Prefs::Current();
    prefs.SetString("interface_language", "10");
    prefs.SetInt("929481820", 1);
    Utilities::ClearPrefs();
    EXPECT_FALSE(prefs.HasKey("interface_language"));
    EXPECT_FALSE(prefs.HasKey("929481820"));
}

}  // namespace
