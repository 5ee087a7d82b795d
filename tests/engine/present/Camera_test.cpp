/*
 * Checks how a camera maps between world space and screen pixels, and how the current camera is
 * chosen. The expected pixels come from a 1920 x 1080 screen and a vertical field of view of 60
 * degrees, with z holding the depth along the view axis. Screen size is static and sets the
 * aspect, so the fixture restores it afterwards. The lookup tests rely on cameras being kept in
 * the order in which they were enabled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/present/Camera.h"
#include "engine/present/Screen.h"
#include "tests/support/Near.h"
#include "tests/support/World.h"

using namespace engine;

namespace {

using test::ExpectNear;

class CameraTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the world already exists when the object is
    // created in it.
    CameraTest() {
        auto& go = GameObject::Create("Main Camera");
        go.tag = "MainCamera";
        camera = &go.AddComponent<Camera>();
    }
    // The resolution is shared by all tests, and one of them makes the screen square, which would
    // shift the expected pixels of the others.
    ~CameraTest() override { Screen::Reset(); }

    test::World world;
    // Points at a component of the object made in the constructor and does not own it.
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ProjectsToPixelsFromTheBottomLeftWithDepth) {
    // This is 5.77 units. Times 16 / 9 it gives 10.26, half the view's width at depth 10. At depth
    // 20 the view is twice as wide, so the same x reaches only half way right: 960 + 480 = 1440.
    const float edge = std::tan(30 * Math::Deg2Rad) * 10;   // half the view's height at depth 10
    struct Case {
        const char* what;
        Vector3 world;
        Vector3 screen;
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, {960, 540, 10}},
        {"top edge", {0, edge, 10}, {960, 1080, 10}},
        {"bottom-left corner", {-edge * 16 / 9, -edge, 10}, {0, 0, 10}},
        {"half way right, farther", {edge * 16 / 9, 0, 20}, {1440, 540, 20}},
    };
    for (const Case& c : cases) ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 0.01f, c.what);
}

// The z of the screen point carries the depth, without which a pixel would stand for a whole line
// of points. Moving and turning the camera on all axes brings its full pose into the round trip.
TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
    camera->transform().position({10, 2, -5});
    camera->transform().rotation(Quat::Euler(15, 40, 5));
    const Vector3 points[] = {{12, 3, 10}, {-10, 0, 30}, {10, 2, 100}, {20, 20, 5}};
    for (const Vector3& p : points) {
        const Vector3 screen = camera->WorldToScreenPoint(p);
        EXPECT_GT(screen.z, 0) << "in front";
        ExpectNear(camera->ScreenToWorldPoint(screen), p, 1e-3f, "round trip");
    }
    const Vector3 depth = camera->WorldToScreenPoint(camera->transform().position() + camera->transform().forward() * 7.f);
    ExpectNear(depth, {960, 540, 7}, 1e-2f, "depth along the forward axis");
}

// Dividing by a negative depth flips both screen axes about the centre. Here the point ahead lands
// near (679, 727) and the one behind near (1241, 353), and the two add up to the screen size.
TEST_F(CameraTest, APointBehindTheCameraIsMirroredThroughTheCentre) {
    camera->transform().rotation(Quat::Euler(0, 90, 0));   // looking along +x
    const Vector3 ahead = camera->WorldToScreenPoint({10, 2, 3});
    const Vector3 behind = camera->WorldToScreenPoint({-10, 2, 3});   // the same offset, mirrored in depth
    EXPECT_NEAR(behind.x, 1920 - ahead.x, 0.01f);
    EXPECT_NEAR(behind.y, 1080 - ahead.y, 0.01f);
    EXPECT_NEAR(behind.z, -10, 1e-4f);
    ExpectNear(camera->WorldToScreenPoint({-10, 0, 0}), {960, 540, -10}, 0.01f, "straight behind: the centre");
    // This point has a depth of exactly 0, where a plain division would give infinity.
    const Vector3 inPlane = camera->WorldToScreenPoint({0, 1, 0});
    EXPECT_TRUE(std::isfinite(inPlane.x) && std::isfinite(inPlane.y)) << "a point level with the lens stays finite";
}

// The ray begins 0.3 units in front of the camera, at the near plane, and not at the camera
// itself.
TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlane) {
    camera->transform().position({0, 1, 0});
    const Ray centre = camera->ScreenPointToRay({960, 540, 0});
    ExpectNear(centre.origin, {0, 1, 0.3f}, 1e-4f, "origin");
    ExpectNear(centre.direction, {0, 0, 1}, 1e-5f, "direction");
    const Ray top = camera->ScreenPointToRay({960, 1080, 0});
    // The direction has length 1, so its y is the sine of the angle above the horizon.
    EXPECT_NEAR(std::asin(top.direction.y) * Math::Rad2Deg, 30.f, 1e-3f) << "half the field of view up";
}

TEST_F(CameraTest, ScreenSizeSetsTheAspect) {
    Screen::SetResolution(1000, 1000);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.f);
    const float edge = std::tan(30 * Math::Deg2Rad) * 10;
    // On a square screen the half width equals the half height, so the same distance that marks
    // the top edge now marks the right one.
    ExpectNear(camera->WorldToScreenPoint({edge, 0, 10}), {1000, 500, 10}, 0.01f, "square screen");
    Screen::SetResolution(0, 500);   // refused
    EXPECT_EQ(Screen::width(), 1000);
    // A refused size changes neither side: the height stays 1000 although 500 was a valid value.
    EXPECT_EQ(camera->pixelHeight(), 1000);
}

// A camera counts as main only if it is enabled and tagged, and the earliest such one wins.
// Deactivating the object and disabling the component both take it out of the running.
TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    auto& minimap = GameObject::Create("Minimap Camera").AddComponent<Camera>();
    auto& gunView = GameObject::Create("Gun Camera");
    gunView.tag = "MainCamera";
    auto& second = gunView.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &second);
    second.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The untagged minimap camera is never main but is still listed among the enabled ones.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&minimap}));
}

// Being switched off costs a camera its place in the order, so switching it on again puts it last.
TEST_F(CameraTest, FirstActiveIsTheEarliestEnabledCameraWhateverItsTag) {
    auto& minimap = GameObject::Create("Minimap Camera").AddComponent<Camera>();
    EXPECT_EQ(Camera::FirstActive(), camera);
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::FirstActive(), &minimap);
    camera->gameObject().SetActive(true);   // enabled again, so now after the minimap
    EXPECT_EQ(Camera::FirstActive(), &minimap);
    minimap.SetEnabled(false);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::FirstActive(), nullptr);
}

// There is one distance for each of 32 layers. A shorter list fills the first layers and leaves
// the rest at 0, so code may index by layer without checking the size.
TEST_F(CameraTest, LayerCullDistancesAlwaysHoldOnePerLayer) {
    EXPECT_EQ(camera->layerCullDistances(), std::vector<float>(32, 0.f));
    camera->layerCullDistances({100, 200});
    auto d = camera->layerCullDistances();
    ASSERT_EQ(d.size(), 32u);
    EXPECT_EQ(d[0], 100.f);
    EXPECT_EQ(d[1], 200.f);
    EXPECT_EQ(d[31], 0.f);
}

}  // namespace
