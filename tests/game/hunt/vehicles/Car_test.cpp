/*
 * Checks the car from spawning to driving: which car and trailer are chosen, what they weigh
 * together, how the pair moves on given inputs, and how touch controls and blows reach it. The
 * world is built first, since the profile behind PlayerInfo, the catalogues and the log are used
 * from then on. Objects are made inactive, filled in and then activated, because a CarSpawnPoint
 * does its spawning on activation and reads its fields and the profile at that moment. Inputs set
 * on the CarController take effect as the world runs, so most driving checks compare positions and
 * speeds before and after a stretch of simulated time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/input/ScriptedInput.h"
#include "engine/kits/CarTouchControls.h"
#include "engine/kits/VehicleControls.h"
#include "engine/physics/ConfigurableJoint.h"
#include "game/hunt/catalogues/LockType.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/hunt/vehicles/CarAttackEntity.h"
#include "game/hunt/vehicles/TrailerSpawner.h"
#include "tests/support/HuntSceneWorld.h"
#include "tests/support/PhysicsScene.h"

using hunt::PlayerInfo;
using test::HuntSceneWorld;

namespace {

// The car and trailer of the shipped catalogue, spawned at the origin on flat ground.
struct Rig {
    explicit Rig(HuntSceneWorld& world, const std::string& trailer = "trailer_light") {
        world.Ground();
        // Both ids must be in the profile before the point is activated below; set later, they
        // would not change what it spawns.
        PlayerInfo::SetCurrentCar("car_ranger");
        PlayerInfo::SetCurrentTrailer(trailer);
        auto& go = test::HuntWorld::Inactive("CarSpawnPoint");
        go.transform().position({0, 0.05f, 0});
        point = &go.AddComponent<hunt::CarSpawnPoint>();
        go.SetActive(true);
        car = point->Car();
        // The joint sits on the trailer and points to the car's body, so finding the joint finds
        // the trailer. Without a hitched trailer trailer_ stays null, and HitchGap must not be
        // called.
        auto* joint = engine::FindObjectOfType<engine::ConfigurableJoint>();
        trailer_ = joint ? &joint->gameObject() : nullptr;
    }
    // How far the trailer's hitch point is from the car's.
    float HitchGap() const {
        // The trailer's own origin is its hitch point, so the gap is simply the distance from
        // there to the spawner's anchor. It is close to 0 while the joint holds.
        auto* spawner = car->gameObject().GetComponentInChildren<hunt::TrailerSpawner>();
        return engine::Vec::Distance(spawner->anchor->transform().position(), trailer_->transform().position());
    }
    // Local +z turned into the world: x grows as the car turns right, and y leaves 0 if it
    // pitches.
    engine::Vector3 Heading() const { return car->transform().rotation() * engine::Vector3{0, 0, 1}; }

    hunt::CarSpawnPoint* point = nullptr;
    engine::kits::CarController* car = nullptr;
    engine::GameObject* trailer_ = nullptr;
};

}  // namespace

TEST(Car, DrivesOnThrottleTurnsOnSteeringBrakesToAStopAndTowsItsTrailer) {
    HuntSceneWorld world;
    Rig rig(world);
    ASSERT_NE(rig.car, nullptr);
    ASSERT_NE(rig.trailer_, nullptr);
    world.RunFor(1);   // settle on the ground
    const engine::Vector3 start = rig.car->transform().position();
    EXPECT_NEAR(rig.car->ForwardSpeed(), 0, 0.05) << "parked: the hand brake holds it";

    // Until this call the hand brake holds the car, which is what the check of the parked speed
    // above relies on.
    rig.car->CanControl(true);
    rig.car->throttleInput(1);
    world.RunFor(3);
    const engine::Vector3 ahead = rig.car->transform().position();
    EXPECT_GT(ahead.z - start.z, 8);
    EXPECT_NEAR(ahead.x, start.x, 0.05);
    EXPECT_GT(rig.car->ForwardSpeed(), 5);
    // Measured again after the turn and after the stop, since pulling, swinging and pushing load
    // the joint in different ways.
    EXPECT_LT(rig.HitchGap(), 0.2f);
    EXPECT_LT(rig.trailer_->transform().position().z, ahead.z - 2) << "the trailer follows behind";

    rig.car->steerInput(1);
    world.RunFor(1);
    EXPECT_GT(rig.car->transform().position().x, ahead.x + 1) << "full right lock turns towards +x";
    EXPECT_GT(rig.Heading().x, 0.3f);
    EXPECT_LT(rig.HitchGap(), 0.2f);
    EXPECT_NEAR(rig.Heading().y, 0, 1e-3) << "kept upright";

    rig.car->steerInput(0);
    rig.car->throttleInput(0);
    // Steering and throttle are let go first, so that the brake alone brings the pair to rest.
    rig.car->brakeInput(1);
    world.RunFor(3);
    EXPECT_NEAR(rig.car->ForwardSpeed(), 0, 0.05);
    EXPECT_LT(rig.HitchGap(), 0.2f);
    EXPECT_LT(engine::Vec::Distance(rig.car->transform().position(), rig.trailer_->transform().position()), 6);
}

TEST(Car, TheSameInputsDriveTheSameRoad) {
    auto drive = [] {
        // World and rig are built anew inside the lambda, so the second drive can only match if
        // nothing carries over from the first.
        HuntSceneWorld world;
        Rig rig(world);
        rig.car->CanControl(true);
        rig.car->throttleInput(0.7f);
        rig.car->steerInput(-0.4f);
        world.RunFor(4);
        return std::pair{rig.car->transform().position(), rig.trailer_->transform().position()};
    };
    const auto a = drive();
    const auto b = drive();
    // Compared exactly, with no tolerance: four seconds of steps must give the same bits of
    // rounding for car and trailer alike.
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
}

TEST(CarSpawnPoint, TonnageIsTheCarsPlusTheTrailers) {
    struct Case {
        std::string car, trailer;
        int tonnage;
        const char* line;
    };
    // An unknown trailer id does not fall back to the car's default: test_hauler with trailer_none
    // weighs 1000, with an empty id 1500. Without a car there is no trailer either, and the sum is
    // 0.
    const Case cases[] = {
        {"test_car", "test_trailer", 1500, nullptr},
        {"test_car", "", 1000, "Cannot find trailer with id "},   // no profile trailer, no default
        {"test_hauler", "", 1500, nullptr},                        // the car's default trailer
        {"test_hauler", "trailer_none", 1000, "Cannot find trailer with id trailer_none"},
        {"car_none", "", 0, "Cannot find car with id : car_none"},
        {"test_giant", "test_trailer", std::numeric_limits<int>::max(), nullptr},   // the sum holds at the top
    };
    for (const auto& c : cases) {
        HuntSceneWorld world;
        world.AddCar("test_car", 1000);
        world.AddCar("test_hauler", 1000, "test_trailer");
        // With the trailer's 500 the sum would pass the largest int by 400, so it has to stop at
        // the limit rather than wrap to a negative weight.
        world.AddCar("test_giant", std::numeric_limits<int>::max() - 100);
        world.AddTrailer("test_trailer", 500);
        // Building the scene activates the spawn point, so the catalogue entries above have to be
        // added before it.
        auto& s = world.Build({.car = c.car, .trailer = c.trailer});
        EXPECT_EQ(s.spawnPoint->Tonnage(), c.tonnage) << c.car << " " << c.trailer;
        if (c.line) {
            EXPECT_TRUE(world.log.Contains(c.line)) << c.line;
        }
        EXPECT_EQ(s.spawnPoint->Car() != nullptr, c.car != "car_none");
        EXPECT_EQ(s.spawnPoint->TrailerState() != nullptr, c.trailer == "test_trailer" || (c.car == "test_hauler" && c.trailer.empty()))
            << c.car << " " << c.trailer;
        world.Step();
        // Both sides go through float, which cannot hold the largest int exactly; the cast rounds
        // them alike, so equality still works.
        EXPECT_EQ(s.tonnage->maxValue, static_cast<float>(c.tonnage)) << "the gauge shows the same sum";
    }
}

// The shipped cars tow the free trailer on a fresh profile: it is hitched to the car's body.
TEST(CarSpawnPoint, TheShippedCarsTowTheFreeTrailerOnAFreshProfile) {
    std::vector<hunt::CarState> shipped;
    {
        HuntSceneWorld world;
        // Copied out of the settings, so the loop below does not walk a list held by a world that
        // is already gone.
        shipped = hunt::CarsSettings::Instance()->cars;
    }
    ASSERT_FALSE(shipped.empty());
    for (const auto& car : shipped) {
        HuntSceneWorld world;
        auto& s = world.Build({.car = car.id});
        ASSERT_NE(s.spawnPoint->TrailerState(), nullptr) << car.id;
        const auto* trailer = s.spawnPoint->TrailerState();
        EXPECT_TRUE(hunt::IsFree(trailer->lockType)) << trailer->id;
        EXPECT_EQ(s.spawnPoint->Tonnage(), car.tonnage + trailer->additionalTonnage) << car.id;
        auto* joint = engine::FindObjectOfType<engine::ConfigurableJoint>();
        ASSERT_NE(joint, nullptr) << car.id;
        EXPECT_EQ(joint->connectedBody(), s.spawnPoint->Car()->GetComponent<engine::Rigidbody>()) << car.id;
        // The trailer is chosen for this spawn only and not written back, unlike the default car,
        // which a fresh profile does keep.
        EXPECT_EQ(PlayerInfo::CurrentTrailer(), "") << "the profile is left as it was";
    }
}

TEST(CarSpawnPoint, AFreshProfileGetsTheDefaultCarAndAReEnabledPointSpawnsNothing) {
    HuntSceneWorld world;
    world.Ground();
    auto& go = test::HuntWorld::Inactive("CarSpawnPoint");
    auto& point = go.AddComponent<hunt::CarSpawnPoint>();
    point.defaultCarId = "car_forester";
    go.SetActive(true);
    // The default id is saved to the profile, not just used for this spawn.
    EXPECT_EQ(PlayerInfo::CurrentCar(), "car_forester");
    ASSERT_NE(point.CarState(), nullptr);
    EXPECT_EQ(point.CarState()->id, "car_forester");
    // Activation is what triggers the spawn, so a second one would put another car on the same
    // spot if the point did not remember the first.
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(engine::FindObjectsOfType<engine::kits::CarController>().size(), 1u);
}

TEST(TrailerSpawner, TheGarageModelGoesUnderSpawnWithoutHitchOrEvent) {
    HuntSceneWorld world;
    auto& go = test::HuntWorld::Inactive("Garage");
    auto& spawner = go.AddComponent<hunt::TrailerSpawner>();
    // Keeps activation from spawning a trailer by itself, so the one child counted below comes
    // from the explicit call.
    spawner.spawnTrailer = false;
    spawner.spawn = &engine::GameObject::Create("Spawn", &go.transform());
    spawner.anchor = &engine::GameObject::Create("Anchor", &go.transform());
    spawner.anchor->transform().localPosition({0, 0, -3});
    go.SetActive(true);
    spawner.SpawnTrailer(false, "trailer_heavy");
    ASSERT_EQ(spawner.spawn->children().size(), 1u);
    // Parent and place come from different objects: the model hangs under spawn but stands where
    // the anchor is, 3 units back.
    EXPECT_EQ(spawner.spawn->children()[0]->transform().position(), (engine::Vector3{0, 0, -3}));
    EXPECT_EQ(spawner.TrailerState()->id, "trailer_heavy");
    EXPECT_TRUE(world.hunt.empty());
    spawner.ClearTrailer();
    // The cleared model leaves its parent only once a step has run, so the children are counted
    // after it.
    world.Step();
    EXPECT_TRUE(spawner.spawn->children().empty());
}

TEST(TrailerSpawner, ACallsTrailerComesFirstThenTheSpawnersOwnThenTheProfilesThenTheDefault) {
    struct Case {
        const char* callId;
        bool custom;
        const char* profile;
        const char* spawned;
    };
    // Going down the rows, the sources drop out one after another: first the call's id, then the
    // custom flag, then the profile's trailer, until only the default is left.
    const Case cases[] = {
        {"trailer_heavy", true, "trailer_light", "trailer_heavy"},
        {"", true, "trailer_light", "trailer_flatbed"},   // the spawner's own before the profile's
        {"", false, "trailer_light", "trailer_light"},
        {"", false, "", "trailer_heavy"},
    };
    for (const Case& c : cases) {
        HuntSceneWorld world;
        PlayerInfo::SetCurrentTrailer(c.profile);
        auto& go = test::HuntWorld::Inactive("Garage");
        auto& spawner = go.AddComponent<hunt::TrailerSpawner>();
        spawner.spawnTrailer = false;
        // The flag decides, not the id: customTrailerId is filled in for every row, yet the last
        // two must ignore it.
        spawner.customTrailer = c.custom;
        spawner.customTrailerId = "trailer_flatbed";
        spawner.defaultId = "trailer_heavy";
        spawner.spawn = &engine::GameObject::Create("Spawn", &go.transform());
        spawner.anchor = &engine::GameObject::Create("Anchor", &go.transform());
        go.SetActive(true);
        spawner.SpawnTrailer(false, c.callId);
        ASSERT_NE(spawner.TrailerState(), nullptr) << c.spawned;
        EXPECT_EQ(spawner.TrailerState()->id, c.spawned);
        EXPECT_EQ(PlayerInfo::CurrentTrailer(), c.profile) << "the profile is left as it was";
    }
}

TEST(CarSpawnPoint, ACustomCarComesInsteadOfTheProfilesAndLeavesTheProfileAlone) {
    HuntSceneWorld world;
    world.Ground();
    PlayerInfo::SetCurrentCar("car_ranger");
    auto& go = test::HuntWorld::Inactive("CarSpawnPoint");
    auto& point = go.AddComponent<hunt::CarSpawnPoint>();
    point.spawnCustomCar = true;
    point.carId = "car_forester";
    go.SetActive(true);
    ASSERT_NE(point.CarState(), nullptr);
    EXPECT_EQ(point.CarState()->id, "car_forester");
    ASSERT_NE(point.Car(), nullptr);
    // One controller in the scene means the custom car replaced the profile's car and was not
    // added beside it.
    EXPECT_EQ(engine::FindObjectsOfType<engine::kits::CarController>().size(), 1u);
    EXPECT_EQ(PlayerInfo::CurrentCar(), "car_ranger");
}

TEST(CarAttackEntity, AParkedCarIsLeftAloneAndABlowPushesItAway) {
    HuntSceneWorld world;
    auto& go = test::HuntWorld::Inactive("Car");
    auto& body = test::AddBody(go, 1000, false, false);
    test::AddBox(go, {2, 1, 4});
    auto& car = go.AddComponent<engine::kits::CarController>();
    auto& entity = go.AddComponent<hunt::CarAttackEntity>();
    go.SetActive(true);
    // A car nobody controls reports itself as dead, which is how it is left alone; both answers
    // turn round together with CanControl.
    EXPECT_FALSE(entity.IsActive());
    EXPECT_TRUE(entity.IsDead());
    car.CanControl(true);
    EXPECT_TRUE(entity.IsActive());
    EXPECT_FALSE(entity.IsDead());

    auto& wolf = engine::GameObject::Create("Wolf");
    wolf.transform().position({-2, 0, 0});   // due west, 2 units away
    // The push runs from the attacker to the car, here from -2 to 0 and so along +x. The 50 of
    // damage plays no part in the speed expected below.
    entity.ApplyDamage(50, &wolf);
    world.Step();
    // 300000 N for one 0.02 s step on 1000 kg.
    EXPECT_NEAR(body.velocity().x, 300000.f / 1000 * 0.02f, 0.05);
    EXPECT_NEAR(body.velocity().y, 0, 1e-4);
    EXPECT_NEAR(body.velocity().z, 0, 1e-4);
}

TEST(CarTouchControls, PedalsAndTheChosenSteeringDriveTheSeatedCar) {
    using engine::kits::VehicleControls;
    struct Case {
        bool tilt, wheel;
        bool gas, brake, right;
        float throttle, brakeInput, steer;
    };
    // Tilt is doubled on its way to the steering, 0.25 to 0.5, while the wheel's value goes
    // through as it is. In the last two rows the right button is held down or pressed in vain,
    // because the chosen steering replaces it.
    const Case cases[] = {
        {false, false, true, false, true, 1, 0, 1},        // buttons
        {false, false, false, true, false, -1, 0, 0},      // brake on a standing car backs it
        {true, false, true, false, true, 1, 0, 0.5f},      // tilt wins over the buttons
        {false, true, false, false, true, 0, 0, -0.25f},   // the wheel
    };
    for (const auto& c : cases) {
        HuntSceneWorld world;
        auto& input = engine::ScriptedInput::Get();
        // The device is tilted in every row, so the rows without tilt steering also show that the
        // reading is ignored there.
        input.SetAcceleration(0, {0.25f, 0, -1});
        Rig rig(world);
        auto& player = engine::GameObject::Create("Player");
        // The touch controls act on the occupied car, so the player has to be seated before the
        // step that reads the pedals.
        rig.car->GetComponent<engine::kits::VehicleEnterExit>()->Enter(player);
        ASSERT_EQ(engine::kits::VehicleEnterExit::Occupied()->Car(), rig.car);

        auto& hud = test::HuntWorld::Inactive("CarHud");
        auto& controls = hud.AddComponent<engine::kits::CarTouchControls>();
        auto button = [&](const char* name) {
            return &engine::GameObject::Create(name, &hud.transform()).AddComponent<engine::kits::HoldButton>();
        };
        controls.gasPedal = button("Gas");
        controls.brakePedal = button("Brake");
        controls.steerLeft = button("Left");
        controls.steerRight = button("Right");
        controls.steeringWheel = &engine::GameObject::Create("Wheel", &hud.transform()).AddComponent<engine::ui::Slider>();
        // Set before the value, so that -0.25 lies within the slider's range when it is given.
        controls.steeringWheel->minValue = -1;
        controls.steeringWheel->value(-0.25f);
        hud.SetActive(true);
        VehicleControls::controlMode = VehicleControls::ControlMode::Touch;
        VehicleControls::tiltSteering = c.tilt;
        VehicleControls::steeringWheel = c.wheel;
        engine::ui::PointerEventData data;
        if (c.gas) controls.gasPedal->OnPointerDown(data);
        if (c.brake) controls.brakePedal->OnPointerDown(data);
        if (c.right) controls.steerRight->OnPointerDown(data);
        // The presses above only mark the buttons as held; this step carries them to the car.
        world.Step();
        EXPECT_EQ(rig.car->throttleInput(), c.throttle);
        EXPECT_EQ(rig.car->brakeInput(), c.brakeInput);
        EXPECT_NEAR(rig.car->steerInput(), c.steer, 1e-5);
        // These settings are static and outlive the world, so each row puts them back before the
        // next row or test starts.
        VehicleControls::Reset();
    }
}

TEST(Car, TuningThatIsNotANumberLeavesTheCarStandingNotBroken) {
    HuntSceneWorld world;
    Rig rig(world);
    // All seven values are spoiled at once through pointers to the fields, so no sound number is
    // left among them to hide behind.
    for (float* v : {&rig.car->motorForce, &rig.car->brakeForce, &rig.car->maxSpeed, &rig.car->wheelBase,
                     &rig.car->maxSteerAngle, &rig.car->maxSideAcceleration, &rig.car->sideGrip})
        *v = NAN;
    rig.car->CanControl(true);
    rig.car->throttleInput(NAN);
    // The setter turns the bad input into 0, so NaN never gets as far as the stored throttle.
    EXPECT_EQ(rig.car->throttleInput(), 0);
    // Full and valid inputs follow, so that any movement now would have to come from the spoiled
    // tuning.
    rig.car->throttleInput(1);
    rig.car->steerInput(1);
    world.RunFor(1);
    const engine::Vector3 p = rig.car->transform().position();
    // NaN spreads through every sum it enters, so one bad force would show up in the position
    // after a second of steps.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(rig.car->ForwardSpeed(), 0, 0.05);
    EXPECT_EQ(world.log.Count(engine::LogLevel::Error), 0u);
}
