// The armory and the garage of the shipped menu, played by pressing their buttons by path; what
// they save is read back from the store after it is closed and opened again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/data/Prefs.h"
#include "engine/data/SceneManager.h"
#include "engine/sdk/EngineAnalytics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/hunt/catalogues/CarsSettings.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/hunt/vehicles/CarSpawnPoint.h"
#include "game/interface/garage/GarageController.h"
#include "game/interface/shop/GunsUIController.h"
#include "game/interface/shop/ShopBehaviour.h"
#include "game/services/ads/AdsStarter.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "tests/support/AdsFront.h"
#include "tests/support/HuntWorld.h"
#include "tests/support/SceneBuild.h"
#include "tests/support/ShippedBuild.h"

using namespace engine;
using hunt::PlayerInfo;

namespace {

// The ammunition of the rifle is that of a new gun record: a clip of 30 for 100.
constexpr const char kGuns[] = R"({"type": "ZavuravGunsSettings", "fields": {
  "guns": [
    {"id": "rifle", "name": "Rifle", "localized": false, "damage": 100, "skins": [
       {"lockType": 0}, {"lockType": 2}, {"lockType": 3, "cost": 300, "texture": "Tex/tex"}]},
    {"id": "shotgun", "localized": false, "lockType": 3, "cost": 1000},
    {"id": "ad_gun", "localized": false, "lockType": 2},
    {"id": "locked_gun", "localized": false, "lockType": 6},
    {"id": "achievement_gun", "localized": false, "lockType": 7}
  ],
  "trap": {"id": "trap", "priceType": 3, "cost": 800}}})";

// Gives each test a prefs file of its own and the menu's buttons by path. The members are built
// before the constructor body runs, so the world already stands when the file becomes the current
// store. On the way out the destructor body runs first and the members go after it.
class ShopScenes : public ::testing::Test {
protected:
    ShopScenes() {
        // The process id and the test's name keep tests that run side by side off each other's
        // file.
        file = std::filesystem::temp_directory_path() /
               ("hunt_shop_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        Prefs::SetCurrent(Prefs::Open(file));
        engine::Prefs::Current().SetInt(hunt::AnalyticsConsent::PRIVACY_KEY, 1);   // analytics are sent once agreed
    }
    ~ShopScenes() override {
        // An in-memory store takes over, so the file is let go before it is removed and the
        // members destroyed later still find a current store.
        Prefs::SetCurrent(Prefs::OpenInMemory());
        std::error_code ec;
        // SQLite can leave a write-ahead log and a shared-memory file beside the database. The
        // error code overload keeps a failed removal from throwing out of the destructor.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix, ec);
    }

    // Closes the store and opens it again from its file.
    void Reopen() {
        // Dropping the old store first matters: Open is evaluated before SetCurrent gets its
        // result, so without this line two stores would have the same file open at once.
        Prefs::SetCurrent(nullptr);
        Prefs::SetCurrent(Prefs::Open(file));
    }
    // Returns whether a button could be pressed, which is false for a hidden one. The world steps
    // either way, so the next check sees the frame after the press.
    bool Press(const std::string& path) {
        const bool pressed = ui::EventSystem::PressButton(path);
        world.Step();
        return pressed;
    }
    // A missing object or text gives a message with the path instead of a null access, so a failed
    // comparison names what was not found.
    std::string Text(const std::string& path) const {
        GameObject* go = ui::EventSystem::ObjectAt(path);
        auto* text = go ? go->GetComponent<ui::Text>() : nullptr;
        return text ? text->text : "(no text at " + path + ")";
    }
    // Needs a loaded scene that holds a PlayerMoney, as the menu does.
    int Money() const { return FindObjectOfType<hunt::PlayerMoney>()->Money(); }

    // Must stay above ads, which is initialised with it: members are built in the order they are
    // declared.
    test::HuntWorld world;
    std::filesystem::path file;
    test::AdsFront ads{world};
    sdk::RecordingEngineAnalytics analytics;
};

TEST_F(ShopScenes, TheArmorySellsAmmunitionGunsAndSkinsIntoTheSavedKeys) {
    test::SceneBuild build(test::ShippedScenes());
    build.Override("Zavurav/GunSettings", kGuns);
    // The third rifle skin names this texture, and its name is the "tex" in the reported "rifle :
    // tex".
    build.Override("Tex/tex", R"({"type": "Texture", "fields": {"name": "tex"}})");
    build.Use();
    ASSERT_TRUE(SceneManager::LoadSceneNow(test::kMenuScene));
    world.Step();
    EXPECT_EQ(FindObjectOfType<hunt::GunsUIController>(), nullptr);   // the armory opens from the menu
    ASSERT_TRUE(Press("UI/Garage/Main/Armory"));
    auto* armory = FindObjectOfType<hunt::GunsUIController>();
    ASSERT_NE(armory, nullptr);
    const std::string main = "UI/Armory/Main/";

    EXPECT_EQ(Text(main + "Guns/List/Gun0/Name"), "Rifle");
    EXPECT_EQ(Text(main + "Guns/List/Gun1/Price/Text"), "1000");
    // PayMoney adds to the player's money: 1000 less two clips at 100 is the 800 checked below.
    hunt::ShopBehaviour::PayMoney(1000);
    EXPECT_TRUE(Press(main + "Ammo/Buy"));
    EXPECT_TRUE(Press(main + "Ammo/Buy"));
    Reopen();
    // Fetched once and used after later reopenings too, since Reopen swaps the store and not the
    // catalogue.
    const auto* guns = hunt::ZavuravGunsSettings::Instance();
    // Two clips of 30 on top of the 120 rounds the rifle starts with.
    EXPECT_EQ(guns->guns[0].Ammo(), 180);
    EXPECT_EQ(Money(), 800);

    // The money gun for exactly its price; the guns of other locks have no unlock here.
    hunt::ShopBehaviour::PayMoney(200);
    EXPECT_TRUE(Press(main + "Guns/List/Gun1"));
    EXPECT_TRUE(Press(main + "Preview/Unlock"));
    EXPECT_TRUE(Press(main + "Preview/Select"));
    for (const char* locked : {"Gun2", "Gun3", "Gun4"}) {
        EXPECT_TRUE(Press(main + "Guns/List/" + locked));
        EXPECT_FALSE(Press(main + "Preview/Unlock")) << locked;   // hidden
        // With the button hidden, the controller is called directly, so the refusal is checked in
        // its own methods as well as in what the screen shows.
        armory->UnlockSelectedGun();
        armory->ApplySelectedGun();
    }
    Reopen();
    // 800 left over plus 200 is exactly the shotgun's 1000.
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(guns->guns[1].Unlocked());
    for (size_t i : {2u, 3u, 4u}) EXPECT_FALSE(guns->guns[i].Unlocked()) << guns->guns[i].id;
    // The shotgun was selected before the locked guns were tried, so applying those must not have
    // replaced it.
    EXPECT_EQ(PlayerInfo::CurrentGun(), "shotgun");

    // A money skin of the rifle, reported; then an ad skin, not reported.
    EXPECT_TRUE(Press(main + "Guns/List/Gun0"));
    hunt::ShopBehaviour::PayMoney(300);
    EXPECT_TRUE(Press(main + "Paint/Skin2"));
    EXPECT_TRUE(Press(main + "SkinPopup/Unlock"));
    // Exactly one event also means that the ammunition and the gun bought earlier reported
    // nothing. It is an ASSERT because the next lines index the list.
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].first, "unlock_skin");
    EXPECT_EQ(analytics.events[0].second.at("skin"), "rifle : tex");
    EXPECT_TRUE(Press(main + "Paint/Skin1"));
    EXPECT_TRUE(Press(main + "Paint/WatchAd"));
    // The test itself grants the reward of the ad that the press asked for.
    EXPECT_TRUE(ads.Grant());
    EXPECT_EQ(analytics.events.size(), 1u);
    Reopen();
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(guns->guns[0].SkinUnlocked(2));
    EXPECT_TRUE(guns->guns[0].SkinUnlocked(1));
    // The ad skin became the current one with its unlock; nothing was pressed to choose it after
    // the grant.
    EXPECT_EQ(guns->guns[0].CurrentSkinIndex(), 1);

    // The stat bars have eased to the rifle's damage.
    world.StepFrames(50);
    // The slider eases towards its value, hence the tolerance, while the text must already read
    // the whole number.
    EXPECT_NEAR(armory->selectedStats->damageSlider->value(), 100, 0.01f);
    EXPECT_EQ(armory->selectedStats->damageText()->text, "100");
}

TEST_F(ShopScenes, TheCarAndTrailerChosenInTheGarageAreWhatTheNextHuntSpawns) {
    test::SceneBuild build(test::ShippedScenes());
    build.Use();
    ASSERT_TRUE(SceneManager::LoadSceneNow(test::kMenuScene));
    world.Step();
    // Nothing has been chosen yet, so the gun and car below are what a new profile falls back on.
    Reopen();
    EXPECT_EQ(PlayerInfo::CurrentGun(), "rifle");
    EXPECT_EQ(PlayerInfo::CurrentCar(), "car_ranger");
    auto* garage = FindObjectOfType<hunt::GarageController>();
    ASSERT_NE(garage, nullptr);

    const std::string cars = "UI/Garage/Cars/";
    EXPECT_TRUE(Press("UI/Garage/Main/Cars"));
    EXPECT_FALSE(Press(cars + "Previous"));   // hidden on the first car
    // From index 0 three presses reach index 3, the last of four cars.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Press(cars + "Next"));
    EXPECT_FALSE(Press(cars + "Next"));       // and on the last
    EXPECT_EQ(garage->CarIndex(), 3);

    // Enough for both purchases and no more: 30000 for the car and 12000 for the trailer, which
    // leaves the 0 checked below.
    hunt::ShopBehaviour::PayMoney(42000);
    // Two steps back from index 3 lead to index 1, the car that the hunt later spawns as
    // "car_forester".
    EXPECT_TRUE(Press(cars + "Previous"));
    EXPECT_TRUE(Press(cars + "Previous"));
    EXPECT_TRUE(Press(cars + "Unlock"));
    EXPECT_TRUE(Press(cars + "Select"));
    EXPECT_TRUE(Press(cars + "Trailers"));
    EXPECT_TRUE(Press(cars + "TrailerPanel/List/Trailer0"));
    const std::string trailer = cars + "TrailerPanel/List/Trailer0/";
    EXPECT_FALSE(Text(trailer + "Name").empty());
    EXPECT_EQ(Text(trailer + "Tonnage"), "+ 500");
    EXPECT_EQ(Text(trailer + "Price/Text"), "12000");
    // The added tonnage already shows for the trailer picked in the list, before it is bought.
    EXPECT_EQ(Text(cars + "TrailerPanel/Added"), "+ 500");
    EXPECT_TRUE(Press(cars + "TrailerPanel/List/Trailer0/Buy"));
    EXPECT_TRUE(Press(cars + "TrailerPanel/List/Trailer0/Use"));
    EXPECT_EQ(Money(), 0);

    // Reopened before the hunt starts, so the hunt has to find the choice in the saved file.
    Reopen();
    EXPECT_TRUE(Press("UI/Garage/Main/Hunt"));
    // The hunt is not active right after the press, so the world steps until it is. The limit of
    // 200 steps turns a load that never ends into a failed assertion.
    for (int i = 0; i < 200 && SceneManager::GetActiveScene().name != "Hunt"; ++i) world.Step();
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Hunt");
    world.Step();
    auto* spawn = FindObjectOfType<hunt::CarSpawnPoint>();
    ASSERT_NE(spawn, nullptr);
    ASSERT_NE(spawn->CarState(), nullptr);
    EXPECT_EQ(spawn->CarState()->id, "car_forester");
    ASSERT_NE(spawn->TrailerState(), nullptr);
    EXPECT_EQ(spawn->TrailerState()->id, "trailer_light");
    // The car carries 1600 and the light trailer adds its 500, so the spawn point reports 2100.
    EXPECT_EQ(spawn->Tonnage(), 1600 + 500);
}

}  // namespace
