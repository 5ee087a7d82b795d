/*
 * Checks that price reductions are kept by id, that the first one for an id wins, and that the
 * manager and its reductions live on through a scene change. The newest manager is the one that
 * the instance lookup gives.
 */
#include "game/hunt/core/SaleManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/HuntWorld.h"

namespace {

using hunt::SaleManager;

TEST(SaleManager, TheFirstReductionOfAnIdStays) {
    test::HuntWorld world;
    auto& sales = engine::GameObject::Create("sales").AddComponent<SaleManager>();
    EXPECT_FALSE(sales.HasSale("a"));
    // An unknown id reads as a reduction of 0, so HasSale is the way to ask whether one was set.
    EXPECT_EQ(sales.GetSale("a"), 0.f);
    EXPECT_TRUE(sales.AddSale("a", 0.5f));
    EXPECT_FALSE(sales.AddSale("a", 0.2f));
    EXPECT_TRUE(sales.HasSale("a"));
    EXPECT_EQ(sales.GetSale("a"), 0.5f);
}

TEST(SaleManager, SurvivesSceneLoadsWithItsSales) {
    test::HuntWorld world;
    auto& sales = engine::GameObject::Create("sales").AddComponent<SaleManager>();
    sales.AddSale("rifle", 0.25f);
    world.runtime.GoLive(world.runtime.ReplaceActiveScene("next", 1));
    world.Step();

    ASSERT_NE(SaleManager::Instance(), nullptr);
    SaleManager* kept = SaleManager::Instance()->GetInstance();
    // The same address means the manager itself was carried over, not replaced by a new one
    // without its sales.
    EXPECT_EQ(kept, &sales);
    EXPECT_EQ(kept->GetSale("rifle"), 0.25f);
}

TEST(SaleManager, ASecondManagerIsTheInstanceAndOutlivesTheFirst) {
    test::HuntWorld world;
    auto& first = engine::GameObject::Create("first").AddComponent<SaleManager>();
    auto& second = engine::GameObject::Create("second").AddComponent<SaleManager>();
    EXPECT_EQ(first.GetInstance(), &second);
    // The older manager's destroy must not clear the instance, which already belongs to the
    // second.
    engine::Destroy(&first.gameObject());
    world.Step();
    EXPECT_EQ(SaleManager::Instance(), &second);
}

}  // namespace
