/*
 * Checks that a generator subclass yields its values in order until an empty optional ends the
 * loop, and that its text names the value type.
 */
#include "game/hunt/core/GenericGenerator.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/hunt/catalogues/LockType.h"

namespace {

class Locks : public hunt::GenericGenerator<hunt::LockType> {
public:
    Enumerator GetEnumerator() override {
        // The position lives in the returned closure, so each enumerator starts at 0 and moves on
        // independently of others.
        return [next = 0]() mutable -> std::optional<hunt::LockType> {
            constexpr hunt::LockType all[] = {hunt::LockType::NONE, hunt::LockType::AD};
            if (next >= 2) return std::nullopt;
            return all[next++];
        };
    }
};

TEST(GenericGenerator, EnumeratesItsValuesAndNamesItsType) {
    Locks locks;
    std::vector<hunt::LockType> seen;
    auto next = locks.GetEnumerator();
    while (auto v = next()) seen.push_back(*v);
    EXPECT_EQ(seen, (std::vector<hunt::LockType>{hunt::LockType::NONE, hunt::LockType::AD}));
    EXPECT_EQ(locks.ToString(), "generator(hunt::LockType)");
}

}  // namespace
