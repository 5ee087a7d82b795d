/*
 * Checks IsFree on plain numbers: 2, 3, 4, 6 and 7 lock, while 0 and the unknown values tried,
 * negative ones included, are free.
 */
#include "game/hunt/catalogues/LockType.h"

#include <gtest/gtest.h>

namespace {

using hunt::LockType;

TEST(LockType, OnlyTheFiveLockingMembersLockAndAnyOtherNumberIsFree) {
    const std::pair<int, bool> cases[] = {
        {0, true}, {2, false}, {3, false}, {4, false}, {6, false}, {7, false},
        {1, true}, {5, true},  {8, true},  {-1, true}, {1000, true},
    };
    for (auto [value, free] : cases) EXPECT_EQ(hunt::IsFree(static_cast<LockType>(value)), free) << value;
}

}  // namespace
