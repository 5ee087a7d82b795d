/*
 * Checks how the car and gun catalogues load from JSON that each test writes to temporary
 * resources, and how records are found and unlocked. Instance() gives null and leaves a log line
 * when the file is absent, of another type or unreadable. Unlocking goes to the saved preferences,
 * under a key made from the record's id.
 */
#include "game/hunt/catalogues/CarsSettings.h"

#include <gtest/gtest.h>

#include "engine/data/Prefs.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/hunt/prefs/GenerateTag.h"
#include "tests/support/HuntWorld.h"

namespace {

using hunt::CarsSettings;
using hunt::ZavuravGunsSettings;

class CarsSettingsTest : public ::testing::Test {
protected:
    test::HuntWorld world;
    // Replaces the real resources, so a catalogue exists only once a test has written it.
    test::TempResources resources;
};

TEST_F(CarsSettingsTest, UnlockingALockedCarOrTrailerStoresOneEvenWhenPassedFalse) {
    hunt::CarState car;
    car.id = "car_locked";
    car.lockType = hunt::LockType::LOCKED;
    hunt::TrailerState trailer;
    trailer.id = "trailer_locked";

    EXPECT_FALSE(car.Unlocked());
    // The argument does not decide what is stored: false unlocks the record too, and saves 1.
    car.SetUnlocked(false);
    trailer.SetUnlocked(false);

    EXPECT_TRUE(car.Unlocked());
    EXPECT_TRUE(trailer.Unlocked());
    EXPECT_EQ(engine::Prefs::Current().GetInt(hunt::GenerateTag::Key("car_locked"), 0), 1);
    EXPECT_EQ(engine::Prefs::Current().GetInt(hunt::GenerateTag::Key("trailer_locked"), 0), 1);
}

TEST_F(CarsSettingsTest, FindsRecordsByTheirExactId) {
    // Holds a repeated id, one differing only in case, and an empty record that keeps its
    // defaults: the id "UNDEFINED" and a tonnage of 1000.
    resources.Write("Zavurav/Cars", R"({"type": "CarsSettings", "fields": {
        "cars": [{"id": "jeep", "tonnage": 900}, {"id": "Jeep"}, {"id": "jeep", "tonnage": 5}, {}],
        "trailers": [{"id": "cart", "additionalTonnage": 300}]}})");
    auto* cars = CarsSettings::Instance();
    ASSERT_NE(cars, nullptr);

    ASSERT_NE(cars->FindById("jeep"), nullptr);
    EXPECT_EQ(cars->FindById("jeep")->tonnage, 900) << "the first of equal ids";
    EXPECT_EQ(cars->FindById("Jeep"), &cars->cars[1]);
    EXPECT_EQ(cars->FindById("UNDEFINED"), &cars->cars[3]) << "a record without an id keeps the placeholder";
    EXPECT_EQ(cars->cars[3].tonnage, 1000);
    EXPECT_EQ(cars->FindById(""), nullptr);
    ASSERT_NE(cars->FindTrailerById("cart"), nullptr);
    EXPECT_EQ(cars->FindTrailerById("cart")->additionalTonnage, 300);
    EXPECT_TRUE(cars->FindTrailerById("cart")->localized);
    EXPECT_EQ(cars->FindTrailerById("jeep"), nullptr);
}

TEST_F(CarsSettingsTest, AMissingCatalogueIsLoggedAsNoneAndTriedAgainNextTime) {
    EXPECT_EQ(CarsSettings::Instance(), nullptr);
    EXPECT_EQ(ZavuravGunsSettings::Instance(), nullptr);
    EXPECT_TRUE(world.log.Contains("Resource 'Zavurav/Cars' was not found"));
    EXPECT_TRUE(world.log.Contains("Resource 'Zavurav/GunSettings' was not found"));

    // Written after the first failed call, so a null result must not be remembered.
    resources.Write("Zavurav/Cars", R"({"type": "CarsSettings", "fields": {"cars": [{"id": "jeep"}]}})");
    ASSERT_NE(CarsSettings::Instance(), nullptr);
    EXPECT_EQ(CarsSettings::Instance()->cars.size(), 1u);
}

TEST_F(CarsSettingsTest, ACatalogueOfTheWrongKindOrBrokenDataIsNone) {
    // Readable, but its type names the other catalogue. The gun file below has the right type and
    // text where a number belongs; that one bad field costs the whole catalogue.
    resources.Write("Zavurav/Cars", R"({"type": "ZavuravGunsSettings", "fields": {}})");
    resources.Write("Zavurav/GunSettings",
                    R"({"type": "ZavuravGunsSettings", "fields": {"guns": [{"clipSize": "ten"}]}})");

    EXPECT_EQ(CarsSettings::Instance(), nullptr);
    EXPECT_EQ(ZavuravGunsSettings::Instance(), nullptr);
    EXPECT_TRUE(world.log.ContainsPart("Zavurav/Cars"));
    EXPECT_TRUE(world.log.ContainsPart("GunSettings.json"));
}

}  // namespace
