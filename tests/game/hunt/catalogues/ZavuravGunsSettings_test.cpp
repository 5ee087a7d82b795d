/*
 * Checks how a gun record keeps its saved state in the preferences, and how the catalogue fills
 * its records from a JSON resource. The GunState tests build records in memory and give them
 * little more than an id, because the saved values are found by keys made from that id. The
 * catalogue test writes its resource first and only then asks for the instance, so that the
 * instance is read from that text.
 */
#include "game/hunt/catalogues/ZavuravGunsSettings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/data/Prefs.h"
#include "game/hunt/prefs/GenerateTag.h"
#include "tests/support/HuntWorld.h"

namespace {

using hunt::GunSkin;
using hunt::GunState;
using hunt::ZavuravGunsSettings;

class GunStateTest : public ::testing::Test {
protected:
    // Two records with the same id share one saved state, so tests and table rows that need a gun
    // with nothing saved give it an id of its own.
    GunState Gun(std::string id) {
        GunState gun;
        gun.id = std::move(id);
        return gun;
    }
    engine::Prefs& Store() { return engine::Prefs::Current(); }
    test::HuntWorld world;
};

// The keys are spelled out instead of being computed, so a change in the way they are made fails
// here. Values saved under the old keys would no longer be found after such a change.
TEST_F(GunStateTest, TheRifleKeepsItsStateUnderTheGamesKeys) {
    const GunState rifle = Gun("rifle");
    // The rifle is const and can still be written to, because these setters change the preferences
    // and not the record.
    const struct Case {
        const char* what;
        std::function<void()> write;
        const char* key;
        int stored;
    } cases[] = {
        {"unlocked", [&] { rifle.SetUnlocked(true); }, "-1859730892", 1},
        {"ammo", [&] { rifle.SetAmmo(42); }, "1342276585", 42},
        {"skin", [&] { rifle.SetCurrentSkinIndex(0); }, "979397424", 0},
        {"skin 1 unlocked", [&] { rifle.SetSkinUnlocked(1, true); }, "2124735600", 1},
    };
    for (const auto& c : cases) {
        c.write();
        // The default -99 is none of the stored values, so a write to another key fails. With 0 as
        // the default, the skin row would pass even if nothing had been saved.
        EXPECT_EQ(Store().GetInt(c.key, -99), c.stored) << c.what;
    }
    EXPECT_TRUE(rifle.Unlocked());
    EXPECT_EQ(rifle.Ammo(), 42);
    EXPECT_TRUE(rifle.SkinUnlocked(1));
}

TEST_F(GunStateTest, UnsavedAmmunitionIsFourClips) {
    // A clip of 30 gives 4 * 30 = 120. At the ends of the int range the product stays at INT_MAX
    // or INT_MIN instead of wrapping round.
    const std::pair<int, int> cases[] = {{30, 120}, {5, 20}, {0, 0}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}};
    for (auto [clip, ammo] : cases) {
        GunState gun = Gun("gun_" + std::to_string(clip));
        gun.clipSize = clip;
        EXPECT_EQ(gun.Ammo(), ammo) << clip;
    }
}

TEST_F(GunStateTest, UnlockingStoresOneWhateverIsPassedAndSkinFlagsStoreBoth) {
    const GunState gun = Gun("carbine");
    EXPECT_FALSE(gun.Unlocked());
    gun.SetUnlocked(false);
    EXPECT_TRUE(gun.Unlocked()) << "nothing locks an item again";

    gun.SetSkinUnlocked(2, true);
    gun.SetSkinUnlocked(2, false);
    EXPECT_FALSE(gun.SkinUnlocked(2));
    // The default -1 tells a stored 0 from a missing key: clearing a skin flag writes 0 and does
    // not delete the entry.
    EXPECT_EQ(Store().GetInt(hunt::GenerateTag::Key("carbine_skin_unlocked_2"), -1), 0);
}

TEST_F(GunStateTest, TheChosenSkinFallsBackToTheFirstOrToNone) {
    engine::Texture gunIcon, icon0, icon1, icon2;
    GunState gun = Gun("skinned");
    gun.icon = &gunIcon;
    gun.skins = {GunSkin{}, GunSkin{}, GunSkin{}};
    gun.skins[0].icon = &icon0;
    gun.skins[1].icon = &icon1;
    gun.skins[2].icon = &icon2;

    const struct Case {
        int saved, index;
        engine::Texture* icon;
    } cases[] = {{1, 1, &icon1}, {2, 2, &icon2}, {0, 0, &icon0}, {3, 0, &icon0}, {-1, 0, &icon0}, {INT_MAX, 0, &icon0}};
    for (const auto& c : cases) {
        gun.SetCurrentSkinIndex(c.saved);
        EXPECT_EQ(gun.CurrentSkinIndex(), c.index) << c.saved;
        EXPECT_EQ(gun.CurrentSkin(), &gun.skins[static_cast<size_t>(c.index)]) << c.saved;
        EXPECT_EQ(gun.Icon().Get(), c.icon) << c.saved;
        EXPECT_EQ(Store().GetInt(hunt::GenerateTag::Key("skinned_skin"), -99), c.saved) << "the saved index is kept";
    }

    // Without skins a saved index of 1 leads to no skin at all, so callers of CurrentSkin must
    // expect null. The icon then comes from the gun itself.
    gun.skins.clear();
    gun.SetCurrentSkinIndex(1);
    EXPECT_EQ(gun.CurrentSkin(), nullptr);
    EXPECT_EQ(gun.CurrentSkinIndex(), 0);
    EXPECT_EQ(gun.Icon().Get(), &gunIcon);
}

TEST_F(GunStateTest, TheShotPeriodIsAlwaysAboveZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The period is 60 / rate seconds, so 600 rounds a minute give 0.1. Zero, negative, NaN and
    // infinite rates count as 30 rounds, which gives 2; dividing by infinity would give a period
    // of 0.
    const std::pair<float, float> cases[] = {{30, 2}, {60, 1}, {600, 0.1f}, {0, 2}, {-10, 2}, {nan, 2}, {inf, 2}};
    for (auto [rate, period] : cases) {
        GunState gun;
        gun.fireRate = rate;
        EXPECT_FLOAT_EQ(gun.FireTime(), period) << rate;
    }
}

class GunCatalogueTest : public ::testing::Test {
protected:
    test::HuntWorld world;
    test::TempResources resources;
};

TEST_F(GunCatalogueTest, RecordsTakeTheirDefaultsAndAnUnusableFireRateIsReportedOnce) {
    // An empty "skins" list is not the same as a missing one: "bare" ends up with no skin, while
    // "plain" gets the default single skin. "Plain" differs from "plain" by case alone.
    resources.Write("Zavurav/GunSettings", R"({"type": "ZavuravGunsSettings", "fields": {
        "guns": [{"id": "plain"}, {"id": "bare", "skins": [], "fireRate": 0}, {"id": "Plain"}],
        "trap": {"id": "trap", "cost": 5}}})");

    auto* settings = ZavuravGunsSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(ZavuravGunsSettings::Instance(), settings);

    EXPECT_EQ(settings->damageMultiplier, 1.f);
    const GunState* plain = settings->FindById("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->skins.size(), 1u) << "a new record starts with one skin";
    EXPECT_FALSE(plain->template_) << "no template yet";
    EXPECT_EQ(plain->Ammo(), 120);
    EXPECT_EQ(plain->maxPackSize, 120);
    EXPECT_EQ(plain->damage, 100);
    EXPECT_FLOAT_EQ(plain->fireRate, 30);
    EXPECT_FLOAT_EQ(plain->spreadSM, 8);
    EXPECT_EQ(plain->ammoCost, 100);
    EXPECT_TRUE(plain->visible);
    EXPECT_TRUE(plain->localized);
    EXPECT_EQ(plain->lockType, hunt::LockType::NONE);
    EXPECT_EQ(settings->FindById("Plain"), &settings->guns[2]) << "ids compare exactly";
    EXPECT_EQ(settings->FindById("missing"), nullptr);
    const GunState* bare = settings->FindById("bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->CurrentSkin(), nullptr);
    EXPECT_FLOAT_EQ(bare->FireTime(), 2);
    EXPECT_EQ(settings->trap.priceType, hunt::LockType::DEFAULT);

    // The whole log is compared, so a second report for "bare", or one for the records that leave
    // the rate out, would fail.
    EXPECT_EQ(world.log.Texts(),
              std::vector<std::string>{"Gun 'bare' has the fire rate 0; it fires at 30 rounds a minute"});
}

}  // namespace
