/*
 * Checks the catalogues the game ships with instead of hand-written ones: they must load without a
 * log line, offer enough choice, price what is sold for money, use each lock type and keep their
 * saved keys apart. SetUp fetches both before each test, and its assertions skip the test body if
 * either is null, so the tests use the pointers without checking again.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <set>
#include <string>

#include "game/hunt/catalogues/CarsSettings.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/hunt/prefs/Constants.h"
#include "game/hunt/prefs/GenerateTag.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "tests/support/HuntWorld.h"

namespace {

using hunt::LockType;

class ShippedCatalogues : public ::testing::Test {
protected:
    void SetUp() override {
        cars = hunt::CarsSettings::Instance();
        guns = hunt::ZavuravGunsSettings::Instance();
        ASSERT_NE(cars, nullptr);
        ASSERT_NE(guns, nullptr);
    }

    test::HuntWorld world;
    // Borrowed from Instance() and not freed here.
    const hunt::CarsSettings* cars = nullptr;
    const hunt::ZavuravGunsSettings* guns = nullptr;
};

TEST_F(ShippedCatalogues, LoadCleanlyWithEnoughToChooseFrom) {
    // The message is put together only on failure, when there is at least one line, so front() is
    // not called on an empty list.
    EXPECT_TRUE(world.log.Lines().empty()) << world.log.Texts().front();
    EXPECT_GE(cars->cars.size(), 3u);
    EXPECT_GE(cars->trailers.size(), 2u);
    EXPECT_GE(guns->guns.size(), 4u);
    for (const auto& gun : guns->guns) {
        EXPECT_GE(gun.skins.size(), 2u) << gun.id;
        EXPECT_GT(gun.clipSize, 0) << gun.id;
        EXPECT_GT(gun.fireRate, 0) << gun.id;
    }
    EXPECT_TRUE(hunt::IsFree(guns->guns.front().lockType)) << "the default gun is free";
    EXPECT_TRUE(hunt::IsFree(cars->cars.front().lockType)) << "so is the first car";
    EXPECT_NE(guns->trap.id, hunt::TrapState::ID_UNDEFINED);
    EXPECT_GT(guns->trap.cost, 0);
}

TEST_F(ShippedCatalogues, EverythingSoldForMoneyHasAPrice) {
    for (const auto& c : cars->cars) {
        // DEFAULT is the lock type that is paid for with money, so records of other types may cost
        // 0.
        if (c.lockType == LockType::DEFAULT) {
            EXPECT_GT(c.cost, 0) << c.id;
        }
    }
    for (const auto& t : cars->trailers) {
        if (t.lockType == LockType::DEFAULT) {
            EXPECT_GT(t.cost, 0) << t.id;
        }
    }
    for (const auto& g : guns->guns) {
        if (g.lockType == LockType::DEFAULT) {
            EXPECT_GT(g.cost, 0) << g.id;
        }
        for (size_t i = 0; i < g.skins.size(); ++i) {
            if (g.skins[i].lockType == LockType::DEFAULT) {
                EXPECT_GT(g.skins[i].cost, 0) << g.id << " skin " << i;
            }
        }
    }
}

TEST_F(ShippedCatalogues, UseEveryLockTypeAndAnUnknownOne) {
    // Kept as plain numbers, because a value outside the enum has no name to compare with.
    std::set<int> used;
    for (const auto& c : cars->cars) used.insert(static_cast<int>(c.lockType));
    for (const auto& t : cars->trailers) used.insert(static_cast<int>(t.lockType));
    for (const auto& g : guns->guns) {
        used.insert(static_cast<int>(g.lockType));
        for (const auto& s : g.skins) used.insert(static_cast<int>(s.lockType));
    }
    used.insert(static_cast<int>(guns->trap.priceType));

    for (LockType t : {LockType::NONE, LockType::AD, LockType::DEFAULT, LockType::DEFAULT_vs_ACHIEVMENT,
                       LockType::LOCKED, LockType::ACHIEVEMENT})
        EXPECT_TRUE(used.count(static_cast<int>(t))) << static_cast<int>(t);
    EXPECT_TRUE(std::any_of(used.begin(), used.end(), [](int v) {
        // Free but not NONE can only be a number that IsFree does not know.
        return hunt::IsFree(static_cast<LockType>(v)) && v != static_cast<int>(LockType::NONE);
    })) << "an unknown value, which behaves as NONE";
}

TEST_F(ShippedCatalogues, NoTwoSavedKeysCollide) {
    std::map<std::string, std::string> keyOf;   // key -> the text it was hashed from
    auto add = [&](const std::string& text) {
        // emplace keeps the earlier entry on a clash, so it->second is the text that took the key
        // first. Two different texts with one key fail both checks; the same text added twice
        // fails only the second.
        auto [it, added] = keyOf.emplace(hunt::GenerateTag::Key(text), text);
        EXPECT_TRUE(added || it->second == text) << text << " and " << it->second << " share " << it->first;
        EXPECT_TRUE(added) << text << " is used twice";
    };
    // The player's own settings and the money share one key space with the item ids, so they go
    // into the same map.
    for (const char* name : {hunt::PlayerInfo::GUN_NAME, hunt::PlayerInfo::CAR_NAME, hunt::PlayerInfo::TRAILER_NAME,
                             hunt::PlayerInfo::QUEST_NAME, hunt::PlayerInfo::TRAPS_NAME})
        add(name);
    add(std::string(hunt::Constants::Prefs::MONEY));
    for (const auto& c : cars->cars) add(c.id);
    for (const auto& t : cars->trailers) add(t.id);
    // A gun with two skins takes five keys: its id, its ammo, its chosen skin and one unlock flag
    // for each skin, numbered from 0.
    for (const auto& g : guns->guns) {
        add(g.id);
        add(g.id + "_ammo");
        add(g.id + "_skin");
        for (size_t i = 0; i < g.skins.size(); ++i) add(fmt::format("{}_skin_unlocked_{}", g.id, i));
    }
}

}  // namespace
