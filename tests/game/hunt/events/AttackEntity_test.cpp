/*
 * Checks that an attackable entity counts as active only when its own object and the parent above
 * it are both active.
 */
#include "game/hunt/events/AttackEntity.h"

#include <gtest/gtest.h>

#include "tests/support/HuntWorld.h"

namespace {

// Fills in the functions a concrete entity needs with empty bodies; IsActive comes from the base
// and is the one under test.
class Dummy : public hunt::AttackEntity {
    ENGINE_TYPE(Dummy, hunt::AttackEntity)
public:
    bool IsDead() override { return false; }
    void ApplyDamage(int, engine::GameObject*) override {}
    void DestroyEntity() override {}
};

TEST(AttackEntity, IsActiveWhileItsObjectIsActiveItselfAndInTheHierarchy) {
    test::HuntWorld world;
    struct Case {
        bool parentActive, selfActive, expected;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& c : cases) {
        auto& parent = engine::GameObject::Create("parent");
        auto& self = engine::GameObject::Create("entity", &parent.transform());
        auto& entity = self.AddComponent<Dummy>();
        parent.SetActive(c.parentActive);
        self.SetActive(c.selfActive);
        EXPECT_EQ(entity.IsActive(), c.expected) << c.parentActive << c.selfActive;
    }
}

}  // namespace
