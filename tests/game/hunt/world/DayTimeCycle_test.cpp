/*
 * Places a sun at a chosen height, steps a simulated world in quarter-second frames and checks
 * what the cycle writes to the light, the global RenderSettings and the materials. The fixture
 * builds each sun inactive, so its data is in place before the cycle starts. One test fixes the
 * look for each height, the next the turning rate with and without keys, and the others cover
 * values that cannot divide, absent parts and loading from JSON. RenderSettings and ScriptedInput
 * are shared between cases, so the loops clear away each sun and key before the next case.
 */
#include "game/hunt/world/DayTimeCycle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/ScriptedInput.h"
#include "engine/present/Light.h"
#include "engine/present/RenderSettings.h"
#include "engine/present/Renderer.h"
#include "game/hunt/world/EmitRenderer.h"
#include "game/hunt/world/RegisterWorld.h"
#include "game/hunt/world/UnderWaterController.h"
#include "tests/support/HuntWorld.h"
#include "tests/support/Near.h"

namespace {

using engine::Color;
using engine::RenderSettings;
using hunt::DayTimeCycle;

constexpr double Frame = 0.25;   // long frames keep the turn of one frame well above rounding

// The sun's pitch in degrees: its forward is (0, -sin p, cos p), so its height is sin p.
double Pitch(const engine::Transform& t) {
    const engine::Vector3 f = t.forward();
    // Using both components keeps the quadrant: asin of the height alone could not tell a pitch of
    // 80 degrees from one of 100.
    return std::atan2(-static_cast<double>(f.y), static_cast<double>(f.z)) * 180.0 / 3.14159265358979323846;
}

class DayTimeCycleTest : public ::testing::Test {
protected:
    void SetUp() override { hunt::RegisterWorldTypes(); }

    // A sun whose height (the dot of its forward with down) is `h`, with simple scene data:
    // gradients from dark blue to white, fog from grey to light blue, a straight fog curve.
    DayTimeCycle& Sun(float h) {
        auto& go = test::HuntWorld::Inactive("Sun");
        go.AddComponent<engine::Light>().type = engine::LightType::Directional;
        auto& cycle = go.AddComponent<DayTimeCycle>();
        cycle.nightDayColor.colorKeys = {{{0, 0, 0.2f, 1}, 0}, {{1, 1, 1, 1}, 1}};
        cycle.nightDayFogColor.colorKeys = {{{0.2f, 0.2f, 0.2f, 1}, 0}, {{0.6f, 0.8f, 1, 1}, 1}};
        // Both tangents equal the slope between the keys, (0.002 - 0.02) / 1 = -0.018, which makes
        // the curve a straight line. At factor 0.5 it gives 0.011, and fogScale 2 doubles that to
        // 0.022.
        cycle.fogDensityCurve.keys = {{0, 0.02f, -0.018f, -0.018f}, {1, 0.002f, -0.018f, -0.018f}};
        cycle.fogScale = 2;
        // The height is the sine of the pitch, so asin turns it back into an angle: 0.5 becomes 30
        // degrees and 1 becomes 90, straight down. Outside -1 to 1 asin would give NaN.
        go.transform().rotation(engine::Quat::Euler(std::asin(h) * engine::Math::Rad2Deg, 0, 0));
        return cycle;
    }

    test::HuntWorld world;
};

TEST_F(DayTimeCycleTest, LightFogAndAmbientFollowTheSunsHeight) {
    auto* sky = engine::Material::Create("Sky");
    RenderSettings::skybox(sky);
    auto* waterMat = engine::Material::Create("Water");
    auto& water = engine::GameObject::Create("Water").AddComponent<engine::MeshRenderer>();
    water.sharedMaterial(waterMat);
    auto* projector = engine::Material::Create("Projector");
    auto* glowShared = engine::Material::Create("Window");
    auto& window = engine::GameObject::Create("Window");
    window.AddComponent<engine::MeshRenderer>().sharedMaterial(glowShared);
    // With useSharedMaterial the glow goes into the asset itself, so it is read from glowShared
    // below, while the lamp's is read through its renderer.
    window.AddComponent<hunt::EmitRenderer>().useSharedMaterial = true;
    auto* lampShared = engine::Material::Create("Lamp");
    auto& lamp = engine::GameObject::Create("Lamp");
    auto& lampRenderer = lamp.AddComponent<engine::MeshRenderer>();
    lampRenderer.sharedMaterial(lampShared);
    lamp.AddComponent<hunt::EmitRenderer>();   // its own copy glows, the asset stays as it is

    // The factors follow (h + 0.2) / 1.2, held at 0 from below: h 0.4 gives 0.6 / 1.2 = 0.5, while
    // -0.2 and -0.7 both give 0.
    struct Case {
        float h;
        float dayFactor;   // t
        float intensityFactor;   // i
    } cases[] = {
        {1, 1, 1},
        {0.4f, 0.5f, 0.5f},
        {0, 1.f / 6, 1.f / 6},   // a sun pointing horizontally: 0.2 / 1.2
        {-0.2f, 0, 0},
        {-0.7f, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string what = "h " + std::to_string(c.h);
        auto& cycle = Sun(c.h);
        cycle.waterRenderer = &water;
        cycle.projectorMaterials = {projector};
        cycle.gameObject().SetActive(true);
        // The look must come from the height the sun had before it turned. A day frame turns it
        // 0.75 degrees, which near the horizon would move the factor by about 0.01, far outside
        // the 1e-4 tolerance.
        world.Step(Frame);

        const float t = c.dayFactor;
        EXPECT_NEAR(cycle.mainLight()->intensity, 3 * c.intensityFactor, 1e-4f) << what;
        test::ExpectNear(cycle.mainLight()->color, {t, t, 0.2f + 0.8f * t, 1}, 1e-4f, what);
        test::ExpectNear(RenderSettings::ambientLight(), {t, t, 0.2f + 0.8f * t, 1}, 1e-4f, what);
        EXPECT_NEAR(RenderSettings::ambientIntensity(), t, 1e-4f) << what;
        test::ExpectNear(RenderSettings::fogColor(), {0.2f + 0.4f * t, 0.2f + 0.6f * t, 0.2f + 0.8f * t, 1}, 1e-4f, what);
        EXPECT_NEAR(RenderSettings::fogDensity(), (0.02f - 0.018f * t) * 2, 1e-5f) << what;
        EXPECT_NEAR(RenderSettings::reflectionIntensity(), t, 1e-4f) << what;
        test::ExpectNear(waterMat->GetColor("_color"), {0, 0, t, 1}, 1e-4f, what);
        EXPECT_NEAR(sky->GetFloat("_AtmosphereThickness"), 0.87f + (0.4f - 0.87f) * t, 1e-4f) << what;
        test::ExpectNear(projector->GetColor("_Color"), {1 - t, 1 - t, 1 - t, 1}, 1e-4f, what);
        test::ExpectNear(glowShared->GetColor("_EmissionColor"), {1 - t, 1 - t, 1 - t, 1}, 1e-4f, what);
        test::ExpectNear(lampRenderer.sharedMaterial()->GetColor("_EmissionColor"), {1 - t, 1 - t, 1 - t, 1}, 1e-4f, what);
        EXPECT_FALSE(lampShared->HasProperty("_EmissionColor")) << what;
        engine::Destroy(&cycle.gameObject());
        // One more frame lets the destroyed sun go. Two live cycles would write to the same
        // RenderSettings, and the next case could read the wrong one.
        world.Step(Frame);
    }
}

TEST_F(DayTimeCycleTest, TurnsAtItsDayAndNightSpeedsAndTheKeysScaleThem) {
    // By day the sun turns 3 degrees a second and by night 6. Q scales that by 0.2 and E by 5,
    // giving 0.6 and 15 by day; both together at night give 6 * 0.2 * 5 = 6 again.
    struct Case {
        const char* what;
        float h;
        float skySpeed;
        bool q, e;
        double degreesPerSecond;   // the sun's pitch goes down at this rate
    } cases[] = {
        {"day", 0, 1, false, false, 3},
        {"night", -0.5f, 1, false, false, 6},
        {"just below the day point", -0.2f, 1, false, false, 6},
        {"day, Q held", 0, 1, true, false, 0.6},
        {"day, E held", 0, 1, false, true, 15},
        {"night, both held", -0.5f, 1, true, true, 6},
        {"day, twice the sky speed", 0.5f, 2, false, false, 6},
    };
    auto& input = engine::ScriptedInput::Get();
    for (const auto& c : cases) {
        auto& cycle = Sun(c.h);
        cycle.skySpeed = c.skySpeed;
        cycle.gameObject().SetActive(true);
        world.Step(Frame);   // starts, and sets the speeds
        // These fields stay at -3 and -6 even in the case with skySpeed 2, which turns at 6
        // degrees a second by day: the sky speed scales the turn and is not stored in them.
        EXPECT_NEAR(cycle.dayRotateSpeed.x, -3, 1e-5f) << c.what;
        EXPECT_NEAR(cycle.nightRotateSpeed.x, -6, 1e-5f) << c.what;

        const double now = world.clock.RealSeconds();
        // The event is stamped with the world's present time, so the key counts as held during the
        // measured frame that follows.
        if (c.q) input.KeyDown(now, engine::KeyCode::Q);
        if (c.e) input.KeyDown(now, engine::KeyCode::E);
        const double before = Pitch(cycle.transform());
        world.Step(Frame);
        // The fastest case, E by day, turns 15 * 0.25 = 3.75 degrees. From the horizon that stays
        // well above the night border at about -11.5 degrees, so a single rate covers the whole
        // frame.
        EXPECT_NEAR(before - Pitch(cycle.transform()), c.degreesPerSecond * Frame, 1e-3) << c.what;

        // The input object is shared by the cases, so a key left down would change the speed of
        // the next one.
        if (c.q) input.KeyUp(world.clock.RealSeconds(), engine::KeyCode::Q);
        if (c.e) input.KeyUp(world.clock.RealSeconds(), engine::KeyCode::E);
        engine::Destroy(&cycle.gameObject());
        world.Step(Frame);
    }
}

TEST_F(DayTimeCycleTest, PointsAndDurationsThatCannotDivideGiveFiniteValues) {
    auto& cycle = Sun(0.5f);
    // With the rising point at 1 the span up to the highest sun, 1 - minPoint, is zero. At height
    // 0.5 the factor must still come out as 0, not as NaN or infinity.
    cycle.minPoint = 1;
    cycle.minAmbientPoint = 1;
    cycle.dayDuration = 0;
    cycle.nightDuration = -4;
    cycle.gameObject().SetActive(true);
    const double before = Pitch(cycle.transform());
    world.StepFrames(3, Frame);

    EXPECT_EQ(cycle.mainLight()->intensity, 0);   // below the rising point: night
    EXPECT_EQ(RenderSettings::ambientIntensity(), 0);
    EXPECT_NEAR(Pitch(cycle.transform()), before, 1e-4);   // the sun stands still
    EXPECT_TRUE(std::isfinite(cycle.transform().rotation().w));
    EXPECT_TRUE(world.log.Contains("DayTimeCycle on 'Sun': dayDuration is 0; the sun stands still then"));
    EXPECT_TRUE(world.log.Contains("DayTimeCycle on 'Sun': nightDuration is -4; the sun stands still then"));

    // A speed that overflows, from a tiny duration or a huge sky speed, stands still the same way.
    for (auto [duration, skySpeed] : {std::pair{1e-40f, 1.f}, std::pair{1.f, 1e38f}}) {
        // Dividing ordinary degrees by 1e-40 passes the float limit of about 3.4e38, and the
        // second pair gets there by multiplying with 1e38. An infinite speed would leave NaN in
        // the rotation, hence the isfinite check.
        auto& sun = Sun(0.5f);
        sun.dayDuration = duration;
        sun.skySpeed = skySpeed;
        sun.gameObject().SetActive(true);
        // The first sun is still active with its bad durations but has already given its warnings.
        // The single text counted below therefore belongs to the new sun, and three frames must
        // not repeat it.
        world.log.Clear();
        const double start = Pitch(sun.transform());
        world.StepFrames(3, Frame);
        EXPECT_TRUE(std::isfinite(sun.transform().rotation().w)) << duration << " " << skySpeed;
        EXPECT_NEAR(Pitch(sun.transform()), start, 1e-4) << duration << " " << skySpeed;
        EXPECT_EQ(world.log.Texts().size(), 1u) << "one warning";
        EXPECT_TRUE(world.log.ContainsPart("the sun stands still then"));
        engine::Destroy(&sun.gameObject());
        world.Step(Frame);
    }

    // Straight down reaches the point itself: full day.
    cycle.transform().rotation(engine::Quat::Euler(90, 0, 0));
    world.Step(Frame);
    EXPECT_NEAR(cycle.mainLight()->intensity, 3, 1e-4f);
    EXPECT_NEAR(RenderSettings::ambientIntensity(), 1, 1e-4f);
}

TEST_F(DayTimeCycleTest, RunsWithoutItsOptionalPartsAndSkipsGoneMaterials) {
    auto& go = test::HuntWorld::Inactive("Sun without a light");
    auto& cycle = go.AddComponent<DayTimeCycle>();
    auto& water = engine::GameObject::Create("Water").AddComponent<engine::MeshRenderer>();   // no material
    cycle.waterRenderer = &water;
    auto* kept = engine::Material::Create("Kept");
    // The null stands first, so finding the colour on the second entry shows that a gone material
    // is stepped over and does not end the loop.
    cycle.projectorMaterials = {nullptr, kept};
    cycle.emitMaterials = {nullptr};
    go.SetActive(true);   // no sky material in the scene either
    world.StepFrames(2, Frame);

    EXPECT_EQ(cycle.mainLight(), nullptr);
    EXPECT_TRUE(kept->HasProperty("_Color"));
    EXPECT_TRUE(world.log.Contains("DayTimeCycle on 'Sun without a light' has no light to drive"));
}

TEST(DayTimeCycleData, ReadsItsGradientsCurveAndTheUnderWaterLookFromSceneData) {
    test::HuntWorld world;
    auto& go = test::HuntWorld::Inactive("Sun");
    auto& cycle = go.AddComponent<DayTimeCycle>();
    ASSERT_TRUE(engine::OverwriteFromJson(cycle, R"({
        "nightDayColor": {"colorKeys": [{"time": 0, "color": [0, 0, 0]}, {"time": 1, "color": [1, 0.5, 0]}]},
        "fogDensityCurve": {"keys": [{"time": 0, "value": 0.05}, {"time": 1, "value": 0.01}]},
        "dayDuration": 120, "colorName": "_WaterColor"})"));
    // Halfway between the keys lies (0.5, 0.25, 0), and alpha is 1 although the colours in the
    // text have only three numbers.
    test::ExpectNear(cycle.nightDayColor.Evaluate(0.5f), {0.5f, 0.25f, 0, 1}, 1e-5f, "gradient");
    EXPECT_NEAR(cycle.fogDensityCurve.Evaluate(1), 0.01f, 1e-6f);
    EXPECT_EQ(cycle.dayDuration, 120);
    EXPECT_EQ(cycle.colorName, "_WaterColor");
    // A mistyped member rejects the whole text.
    EXPECT_FALSE(engine::OverwriteFromJson(cycle, R"({"dayDuration": 5, "nightDayColor": {"colorKeys": 3}})"));
    // The valid dayDuration of 5 stands before the mistyped member, so the old 120 shows that a
    // refused text leaves no part of itself behind.
    EXPECT_EQ(cycle.dayDuration, 120);

    auto& controller = go.AddComponent<hunt::UnderWaterController>();
    ASSERT_TRUE(engine::OverwriteFromJson(
        controller, R"({"underwaterConfig": {"sunColor": [0, 0.2, 0.3, 1], "sunIntencity": 0.4, "reflectionIntensity": 0}})"));
    EXPECT_EQ(controller.underwaterConfig.sunIntencity, 0.4f);
    EXPECT_EQ(controller.underwaterConfig.sunColor, Color({0, 0.2f, 0.3f, 1}));
}

}  // namespace
