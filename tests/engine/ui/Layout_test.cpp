/*
 * Checks the geometry of the interface: rectangles placed by anchors and pivots, canvases mapped
 * to screen pixels, and the clamping of an image's fill. The different ways to describe a
 * rectangle are views of one state, so each test writes through one and reads through the others.
 * Canvas settings take hold through Refresh, which the tests call before they measure anything.
 * Expected numbers start from the centre of a 1920 x 1080 screen, (960, 540).
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/FieldTable.h"
#include "engine/present/Camera.h"
#include "engine/present/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/support/Near.h"
#include "tests/support/UiWorld.h"

using namespace engine;
using namespace engine::ui;

namespace {

using test::ExpectNear;

TEST(RectTransform, AnchorsPivotSizeAndOffsetsStayOneState) {
    test::UiWorld world;
    auto& panel = world.Rect("Panel", {0, 0}, {400, 200}).AddComponent<Image>();
    auto& child = world.Rect("Child", {0, 0}, {0, 0}, &panel.gameObject());
    auto& rect = *child.GetComponent<RectTransform>();

    // Stretched over the right half of the panel, 10 units in from each side.
    rect.anchorMin = {0.5f, 0};
    // The anchors span x from 0.5 to 1 of 400 units and the full height, so 200 x 200. Taking 10
    // off each side leaves 180 x 180, and sizeDelta is the difference from the span, -20 each way.
    rect.anchorMax = {1, 1};
    rect.pivot = {0, 0};
    rect.offsetMin({10, 10});
    rect.offsetMax({-10, -10});
    ExpectNear(rect.size(), {180, 180});
    ExpectNear(rect.anchoredPosition(), {10, 10});
    ExpectNear(rect.sizeDelta, {-20, -20});
    // The pivot (lower-left corner) in the panel's frame: the panel's centre is its origin.
    ExpectNear({child.transform().localPosition().x, child.transform().localPosition().y}, {10, -90});

    // Moving the object moves the anchored position and both offsets with it.
    child.transform().localPosition({20, -80, 0});
    // The object moved by (10, 10), so the upper offset goes from -10 to 0 while the size stays
    // 180 x 180.
    ExpectNear(rect.anchoredPosition(), {20, 20});
    ExpectNear(rect.offsetMin(), {20, 20});
    ExpectNear(rect.offsetMax(), {0, 0});

    // A new pivot keeps the object where it is and re-reads the anchored position.
    rect.pivot = {1, 1};
    // The object stays at (20, -80). With pivot (1, 1) the reference becomes the panel's upper
    // right corner, (200, 100), and the difference is (-180, -180).
    ExpectNear(rect.anchoredPosition(), {-180, -180});
}

// An anchored position is measured from the anchors, so it has a meaning only once those are set.
TEST(RectTransform, DataSetsTheAnchoredPositionAfterTheAnchors) {
    test::UiWorld world;
    auto& parent = world.Rect("Parent", {0, 0}, {200, 100});
    auto& child = world.Rect("Child", {0, 0}, {10, 10}, &parent);
    auto& rect = *child.GetComponent<RectTransform>();
    const auto members = nlohmann::json::parse(R"({"anchoredPosition": [5, 6], "anchorMin": [0, 0], "anchorMax": [0, 0]})");
    ASSERT_TRUE(ReadFields(rect, members, LoadContext{}));
    ExpectNear(rect.anchoredPosition(), {5, 6});
    // The lower-left anchor lies at (-100, -50) from the parent's centre; adding (5, 6) gives
    // (-95, -44).
    ExpectNear({child.transform().localPosition().x, child.transform().localPosition().y}, {-95, -44});
    // One number does not make a vector, so the read reports failure.
    EXPECT_FALSE(ReadFields(rect, nlohmann::json::parse(R"({"anchoredPosition": [1]})"), LoadContext{}));
}

TEST(Canvas, AnOverlayCanvasPutsWidgetsAtScreenPixelsTimesItsScale) {
    test::UiWorld world;
    world.canvas.scaleFactor = 2;
    world.canvas.Refresh();
    auto& rect = *world.Rect("Box", {100, 50}, {40, 20}).GetComponent<RectTransform>();
    // The canvas measures the screen in its own units: 1920 x 1080 pixels at scale 2 are 960 x
    // 540.
    ExpectNear(world.canvasObject.GetComponent<RectTransform>()->size(), {960, 540});
    const Vector3 p = rect.transform().position();
    ExpectNear({p.x, p.y}, {960 + 200, 540 + 100});

    Vector2 local;
    // The box's centre is at pixel (1160, 640). A point 30 right and 10 below it is halved by the
    // scale to (15, -5). An overlay canvas has no camera, hence the null.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {1160 + 30, 640 - 10}, nullptr, local));
    ExpectNear(local, {15, -5});
    // In pixels the box reaches 40 and 20 from its centre. Counting one edge in and the opposite
    // one out keeps neighbouring boxes from both claiming a point on their border.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {1160 - 40, 640 - 20}, nullptr));   // lower-left edge
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {1160 + 40, 640}, nullptr));      // upper edge excluded

    world.canvas.scaleFactor = 0;   // guarded: counts as 1
    world.canvas.Refresh();
    ExpectNear(world.canvasObject.GetComponent<RectTransform>()->size(), {1920, 1080});
}

TEST(Canvas, ACameraCanvasMapsScreenPointsThroughItsCamera) {
    test::UiWorld world;
    auto& eye = GameObject::Create("Eye");
    // The camera is moved and turned so that a mapping which ignored its pose would give wrong
    // numbers.
    eye.transform().SetPositionAndRotation({3, 2, 1}, Quat::Euler(0, 30, 0));
    auto& cam = eye.AddComponent<Camera>();
    world.canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    world.canvas.worldCamera = &cam;
    world.canvas.planeDistance = 10;
    world.canvas.Refresh();
    auto& rect = *world.Rect("Box", {-300, 200}, {100, 100}).GetComponent<RectTransform>();

    // The box's centre is 300 canvas units left of and 200 above the screen's centre.
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(&cam, rect.transform().position());
    ExpectNear(screen, {960 - 300, 540 + 200});
    Vector2 local;
    // The way back from the screen must undo the mapping: 25 right and 10 down in pixels are the
    // same in canvas units here. It has to be given the camera that the canvas uses.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {960 - 300 + 25, 540 + 200 - 10}, &cam, local));
    ExpectNear(local, {25, -10});
}

TEST(Image, FillAmountStaysWithinZeroAndOne) {
    Image image;
    // NaN needs its own case because it fails every comparison, so an ordinary clamp would let it
    // through; it has to become 0.
    for (auto [in, out] : std::vector<std::pair<float, float>>{{0.4f, 0.4f}, {3, 1}, {-2, 0}, {std::nanf(""), 0}}) {
        image.fillAmount(in);
        EXPECT_EQ(image.fillAmount(), out) << in;
    }
}

}  // namespace
