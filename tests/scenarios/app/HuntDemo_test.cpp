// The shipped hunt played end to end by the app: the hunt-alone script, its outcome and its log, and
// the ways a run goes wrong.
#include <gtest/gtest.h>
#include "engine/data/DataFiles.h"
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/AppOptions.h"
#include "app/HuntApp.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/data/Prefs.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/hunt/animals/Animal.h"
#include "game/hunt/animals/AnimalType.h"
#include "game/hunt/catalogues/CarsSettings.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/hunt/vehicles/CarSpawnPoint.h"
#include "game/interface/hud/CarCanvas.h"
#include "game/interface/hud/FPSCanvas.h"
#include "tests/support/AppRun.h"

using namespace hunt::app;

namespace {

const std::filesystem::path kAssets = test::AppRunTest::Assets();
using test::Has;

class HuntDemo : public test::AppRunTest {
protected:
    Outcome Script(const std::string& text) {
        auto path = TempFile("-input.json");
        std::ofstream(path) << text;
        AppOptions o;
        o.input = path.string();
        return Run(o, TempFile("-prefs.db"));
    }
};

// The hunt alone (assets/input/hunt.json): a deer shot, picked up into the trunk, driven to the
// unload place and paid for; the money is saved under the wallet's hashed key; the same seed gives
// the same log.
TEST_F(HuntDemo, TheDemoHuntShootsPicksUpDrivesAndUnloadsForItsReward) {
    std::vector<std::string> picked;
    std::vector<int> unloaded;
    auto onPicked = hunt::GlobalEvents::onAnimalPickedUp.Subscribe([&](hunt::Animal& a) {
        picked.push_back(fmt::format("{} {}", hunt::AnimalTypeName(a.animalType), a.reward.rewardMoney));
    });
    // One HUD shows at a time from the start: on foot at the first shot, in the car at the unload.
    std::vector<std::string> huds;
    auto hud = [&] {
        huds.push_back(fmt::format("foot={} car={}", engine::FindObjectOfType<hunt::FPSCanvas>() != nullptr,
                                   engine::FindObjectOfType<hunt::CarCanvas>() != nullptr));
    };
    auto onShoot = hunt::GlobalEvents::onShoot.Subscribe([&](hunt::GunBehaviour&, engine::Vector3) {
        if (huds.empty()) hud();
    });
    auto onUnload = hunt::GlobalEvents::onPlayerUnloadTrunk.Subscribe([&](int reward) {
        unloaded.push_back(reward);
        hud();
    });
    // The fresh profile's car tows the free trailer, hitched to the car's body before the car is told.
    std::vector<std::string> spawned;
    engine::Ref<engine::GameObject> trailer;
    auto onTrailer = hunt::GlobalEvents::onTrailerSpawned.Subscribe([&](const hunt::TrailerState& t, engine::GameObject& copy) {
        spawned.push_back("trailer " + t.id);
        trailer = &copy;
    });
    auto onCar = hunt::GlobalEvents::onCarSpawned.Subscribe([&](const hunt::CarState& c, engine::GameObject& car) {
        auto* joint = trailer ? trailer->GetComponent<engine::ConfigurableJoint>() : nullptr;
        const bool hitched = joint && joint->connectedBody() == car.GetComponent<engine::Rigidbody>();
        auto* point = engine::FindObjectOfType<hunt::CarSpawnPoint>();
        const auto* held = point ? point->TrailerState() : nullptr;
        spawned.push_back(fmt::format("car {} hitched={} trailer={} tonnage={}", c.id, hitched,
                                      held ? held->id : "none", point ? point->Tonnage() : -1));
    });

    AppOptions o;
    o.input = (kAssets / "input/hunt.json").string();
    const auto prefs = TempFile("-prefs.db");
    const Outcome first = Run(o, prefs);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(spawned, (std::vector<std::string>{"trailer trailer_flatbed", "car car_ranger hitched=true trailer=trailer_flatbed tonnage=1800"}));
    ASSERT_EQ(picked.size(), 1u) << first.out;
    EXPECT_EQ(picked[0].rfind("Deer ", 0), 0u) << picked[0];
    const int reward = std::stoi(picked[0].substr(5));
    EXPECT_GT(reward, 0);
    EXPECT_EQ(unloaded, std::vector<int>{reward});
    EXPECT_EQ(huds, (std::vector<std::string>{"foot=true car=false", "foot=false car=true"}));   // the carcass was in the trunk, worth its reward
    EXPECT_TRUE(Has(first.out, fmt::format("hunt: money 0 before, {} after (+{})", reward, reward))) << first.out;
    EXPECT_TRUE(Has(first.out, "hunt: kills: Deer 1\n")) << first.out;
    EXPECT_TRUE(Has(first.out, "hunt: trunk: weight 0, worth 0\n")) << first.out;
    EXPECT_TRUE(Has(first.out, "ending in scene 'Hunt'")) << first.out;
    // The local ads of the first scene's front: the app-open ad shows 8 s in, and the pick-up asked
    // for the interstitial, which showed once.
    EXPECT_TRUE(Has(first.out, "Showing app open ad.\n")) << first.out;
    const auto opened = first.out.find("Interstitial ad full screen content opened.\n");
    EXPECT_NE(opened, std::string::npos) << first.out;
    EXPECT_EQ(first.out.find("Interstitial ad full screen content opened.", opened + 1), std::string::npos);
    EXPECT_TRUE(Has(first.out, "hunt: ads: 2 shown\n")) << first.out;

    {
        auto store = engine::Prefs::Open(prefs);
        const std::string& key = hunt::PlayerMoney::MoneyKey();
        EXPECT_NE(key, "player_money");
        EXPECT_EQ(hunt::PlayerMoney::Decode(store->GetString(key)), reward);
    }

    picked.clear();
    const Outcome second = Run(o, TempFile("-prefs2.db"));
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(second.err, first.err);
}

// A step that fails while playing names its line and fails the run; nothing after it is played.
TEST_F(HuntDemo, AFailingStepNamesItsLineAndTheRunExitsNonZero) {
    struct Case {
        const char* script;
        const char* line;
    };
    const Case cases[] = {
        {"[\n  {\"at\": 0.5, \"press\": \"HUD/FPSCanvas/NoSuchButton\"},\n  {\"at\": 1, \"press\": \"HUD/FPSCanvas/Catch\"}\n]",
         ": line 2: press HUD/FPSCanvas/NoSuchButton at 0.500 s did not succeed: no active button at \"HUD/FPSCanvas/NoSuchButton\"; the script stops\n"},
        {"[\n  {\"at\": 0.5, \"wait\": \"in_car\",\n   \"timeout\": 2}\n]",
         ": line 2: the wait for \"in_car\" was not met within 2 s; the script stops\n"},
        {"[{\"at\": 0.5, \"button\": \"HUD/CarCanvas/Unload\", \"hold\": 1}]",
         ": line 1: hold HUD/CarCanvas/Unload at 0.500 s did not succeed: no press-and-hold control at \"HUD/CarCanvas/Unload\"; the script stops\n"},
    };
    for (const Case& c : cases) {
        const Outcome run = Script(c.script);
        EXPECT_EQ(run.code, kExitFailed) << c.script;
        EXPECT_TRUE(Has(run.err, std::string(c.line))) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;   // one line for the step
        EXPECT_TRUE(Has(run.out, "hunt: ran ")) << run.out;   // the summary still tells how far it got
    }
    const Outcome malformed = Script("[\n  {\"at\": 1, \"press\": \"HUD\"},\n  {\"at\": 2, \"steer\": \"left\"}\n]");
    EXPECT_EQ(malformed.code, kExitUsage);
    EXPECT_TRUE(Has(malformed.err, ": line 3, entry 1, \"steer\": must be a number from -1 to 1, not a string")) << malformed.err;
}

// A damaged profile is moved aside and the hunt runs on a fresh one; a scene file that is not
// there is one clear line and a failed run.
TEST_F(HuntDemo, ADamagedProfileOrAMissingSceneIsAClearMessage) {
    const auto prefs = TempFile("-prefs.db");
    std::ofstream(prefs) << std::string(4096, 'x');
    AppOptions o;
    o.seconds = 9;   // into the hunt, which the first scene loads 8.5 s in
    const Outcome damaged = Run(o, prefs);
    EXPECT_EQ(damaged.code, 0) << damaged.err;
    EXPECT_TRUE(Has(damaged.err, "is damaged")) << damaged.err;
    EXPECT_TRUE(Has(damaged.out, "hunt: money 0 before, 0 after (+0)")) << damaged.out;
    for (auto& f : std::filesystem::directory_iterator(prefs.parent_path()))
        if (f.path().filename().string().rfind(prefs.filename().string() + ".damaged", 0) == 0) files.push_back(f.path());

    const auto assets = TempFile("-assets");
    std::filesystem::create_directories(assets / "scenes");
    std::ofstream(assets / "build.json") << R"({"scenes": ["scenes/Gone"]})";
    o.assets = assets.string();
    const Outcome missing = Run(o, TempFile("-prefs2.db"));
    EXPECT_EQ(missing.code, kExitFailed);
    EXPECT_TRUE(Has(missing.err, "Gone.json")) << missing.err;
    EXPECT_TRUE(Has(missing.err, "hunt: cannot start from scene 0")) << missing.err;
}

}  // namespace
