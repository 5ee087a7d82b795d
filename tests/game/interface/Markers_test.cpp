#include <gtest/gtest.h>

#include <string>

#include "engine/present/Camera.h"
#include "engine/ui/Text.h"
#include "game/interface/markers/CameraTarget.h"
#include "tests/support/UiWorld.h"

using namespace engine;
using hunt::CameraTarget;
using hunt::CameraTargetController;
using hunt::CameraTargetManager;

namespace {

// A camera at the origin looking along +z over a 1920 x 1080 screen, and a manager whose marker
// has a 120 x 40 title.
class MarkersTest : public ::testing::Test {
protected:
    MarkersTest() {
        auto& marker = world.Template("Marker");
        marker.AddComponent<ui::RectTransform>();
        auto& controller = marker.AddComponent<CameraTargetController>();
        auto& title = GameObject::Create("Title", &marker.transform());
        title.AddComponent<ui::RectTransform>().sizeDelta = {120, 40};
        controller.titleText = &title.AddComponent<ui::Text>();
        controller.distanceText = &GameObject::Create("Distance", &marker.transform()).AddComponent<ui::Text>();

        // The object starts inactive so that targetTemplate is already set when the manager is
        // enabled.
        auto& managerObject = world.Rect("Markers", {0, 0}, {1920, 1080}, nullptr, false);
        manager = &managerObject.AddComponent<CameraTargetManager>();
        manager->targetTemplate = &marker;
        managerObject.SetActive(true);
        GameObject::Create("Eye").AddComponent<Camera>();
    }

    test::UiWorld world;
    CameraTargetManager* manager = nullptr;
};

// A marker is kept a full title size inside the screen: 1920 - 120 = 1800 at the right, 40 at the
// bottom, 1080 - 40 = 1040 at the top. For the target at (-30, 20, -100) the sideways offset is
// stretched by 25 until y reaches 540 + 500 = 1040, which puts x at 960 - 750 = 210. A target
// straight behind has no sideways direction and goes to the bottom.
TEST_F(MarkersTest, AMarkerFollowsItsTargetAndStaysOnTheEdgeSideOrBehind) {
    struct Case {
        const char* what;
        Vector3 at;
        Vector2 screen;
        const char* distance;
    };
    const Case cases[] = {
        {"in front", {0, 0, 100}, {960, 540}, "100m"},
        {"up ahead", {10, 5, 50}, {960 + 10.f / 50 / std::tan(0.5236f) * 540, 540 + 5.f / 50 / std::tan(0.5236f) * 540}, "51m"},
        {"to the right", {100, 0, 0}, {1800, 540}, "100m"},
        {"behind and right", {50, 0, -100}, {1800, 540}, "111m"},
        {"behind and up to the left", {-30, 20, -100}, {960 - 30 * 25, 540 + 20 * 25}, "106m"},   // onto the top edge
        {"straight behind", {0, 0, -300}, {960, 40}, "0.3km"},
    };
    for (const Case& c : cases) {
        auto& thing = GameObject::Create(c.what);
        thing.transform().position(c.at);
        auto* target = CameraTarget::AddTarget(thing, "Deer", true, false);
        ASSERT_NE(target, nullptr);
        CameraTargetController* marker = target->controller();
        ASSERT_NE(marker, nullptr);
        world.Step();
        EXPECT_EQ(marker->Title(), "Deer");
        EXPECT_NEAR(marker->transform().position().x, c.screen.x, 0.5f) << c.what;
        EXPECT_NEAR(marker->transform().position().y, c.screen.y, 0.5f) << c.what;
        EXPECT_EQ(marker->transform().position().z, 0) << c.what;
        EXPECT_EQ(marker->distanceText->text, c.distance) << c.what;
        Destroy(target);
        // Lets the removal take effect before the next case adds its own target.
        world.Step();
        EXPECT_TRUE(manager->activeTargets().empty());
    }
}

// Metres are cut to a whole number, so 199.9 gives 199m, while kilometres are rounded to one
// decimal, so 5.26 gives 5.3km.
TEST(CameraTargetController, DistancesSwitchToKilometresAt200MetresWithADecimalPoint) {
    struct Case {
        float metres;
        const char* shown;
    };
    for (auto c : {Case{0, "0m"}, Case{199.9f, "199m"}, Case{200, "0.2km"}, Case{1234.5f, "1.2km"}, Case{5260, "5.3km"}})
        EXPECT_EQ(CameraTargetController::DistanceText(c.metres), c.shown) << c.metres;
}

TEST_F(MarkersTest, AMarkerLivesWhileItsComponentIsEnabledAndRebuildsFromItsOwnFields) {
    auto& thing = GameObject::Create("Unload place");
    thing.transform().position({0, 0, 20});
    auto* target = CameraTarget::AddTarget(thing, "Unload here", false, false);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(manager->activeTargets().size(), 1u);
    EXPECT_FALSE(target->controller()->DisplayDistance);

    target->SetEnabled(false);
    world.Step();
    EXPECT_TRUE(manager->activeTargets().empty());
    EXPECT_EQ(manager->transform().childCount(), 0);
    target->SetEnabled(true);
    // The title and distance flag passed to AddTarget went to the first controller, not into the
    // component's own fields, so the rebuilt marker has an empty title and shows its distance.
    EXPECT_EQ(target->controller()->Title(), "");
    EXPECT_TRUE(target->controller()->DisplayDistance);

    // The manager did not hand out this controller, so it has nothing to stop and answers false,
    // as it does for null.
    auto& stray = world.Rect("Stray", {0, 0}, {1, 1}).AddComponent<CameraTargetController>();
    EXPECT_FALSE(manager->StopProjection(&stray));
    EXPECT_FALSE(manager->StopProjection(nullptr));
}

// With a title 1500 wide the limits cross: 1500 on the left, 1920 - 1500 = 420 on the right. A
// plain clamp would pick one of them, so the centre, 960, is expected instead.
TEST_F(MarkersTest, ATitleWiderThanHalfTheScreenKeepsTheMarkerInTheMiddle) {
    auto& thing = GameObject::Create("Far right");
    thing.transform().position({100, 0, 1});
    auto* target = CameraTarget::AddTarget(thing, "x", true, false);
    target->controller()->titleText->GetComponent<ui::RectTransform>()->sizeDelta = {1500, 40};
    target->controller()->Title("A very long title");
    world.Step();
    EXPECT_NEAR(target->controller()->transform().position().x, 960, 1e-3f);
}

TEST(CameraTarget, AddTargetWithoutAManagerAddsNothing) {
    test::UiWorld world;
    auto& thing = GameObject::Create("Deer");
    EXPECT_EQ(CameraTarget::AddTarget(thing, "deer", true, true), nullptr);
    EXPECT_TRUE(world.log.ContainsPart("no CameraTargetManager"));
    EXPECT_EQ(thing.GetComponent<CameraTarget>(), nullptr);
}

TEST_F(MarkersTest, AMarkerAddedBeforeAnyCameraFindsOneOnALaterFrame) {
    auto* eye = world.runtime.ActiveScene().roots().back().get();
    ASSERT_EQ(eye->name, "Eye");
    eye->SetActive(false);
    auto& thing = GameObject::Create("Deer");
    thing.transform().position({0, 0, 100});
    auto* target = CameraTarget::AddTarget(thing, "Deer", true, false);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target->controller(), nullptr);
    world.Step();
    eye->SetActive(true);
    world.Step();
    EXPECT_EQ(target->controller()->distanceText->text, "100m");
    EXPECT_NEAR(target->controller()->transform().position().x, 960, 0.5f);
}

}  // namespace
