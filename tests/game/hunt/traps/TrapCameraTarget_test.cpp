/*
 * Builds a marker canvas and a trap in a physics world, moves a body onto the trap and checks that
 * the marker is active from the spring until Interact() arms the trap again. The canvas, marker
 * template and manager are set up before the trap goes active, because its controller is read
 * straight after that.
 */
#include "game/hunt/traps/TrapCameraTarget.h"

#include <gtest/gtest.h>

#include "engine/data/SceneFile.h"
#include "engine/present/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hunt/traps/Trap.h"
#include "game/interface/markers/CameraTargetController.h"
#include "game/interface/markers/CameraTargetManager.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/PlayerWorld.h"

namespace {

TEST(TrapCameraTarget, TheMarkerShowsExactlyWhileTheTrapHasSprung) {
    test::PlayerWorld world;
    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    auto& marker = engine::CreateRootObject(world.runtime.TemplateScene(), "Marker");
    marker.AddComponent<engine::ui::RectTransform>();
    auto& controller = marker.AddComponent<hunt::CameraTargetController>();
    controller.titleText = &engine::GameObject::Create("Title", &marker.transform()).AddComponent<engine::ui::Text>();
    controller.distanceText = &engine::GameObject::Create("Distance", &marker.transform()).AddComponent<engine::ui::Text>();
    auto& managerObject = engine::GameObject::Create("Markers", &canvas.transform());
    // Inactive while it is put together, so that the manager wakes with targetTemplate already
    // assigned.
    managerObject.SetActive(false);
    managerObject.AddComponent<engine::ui::RectTransform>().sizeDelta = {1920, 1080};
    managerObject.AddComponent<hunt::CameraTargetManager>().targetTemplate = &marker;
    managerObject.SetActive(true);
    engine::GameObject::Create("Eye").AddComponent<engine::Camera>();

    // The trap and its camera target are both in place before activation, and no step runs before
    // they are checked.
    auto& go = test::HuntWorld::Inactive("Trap");
    go.transform().position({0, 0, 10});
    test::AddBox(go);
    auto& trap = go.AddComponent<hunt::Trap>();
    auto& target = go.AddComponent<hunt::TrapCameraTarget>();
    go.SetActive(true);
    ASSERT_NE(target.controller(), nullptr);
    EXPECT_EQ(target.trap(), &trap);
    auto& shown = target.controller()->gameObject();
    EXPECT_FALSE(shown.activeSelf());

    auto& deer = test::Spawn("Deer", {0, 0, 30}, test::AnimalLayer);
    test::AddSphere(deer, 0.3f);
    test::AddBody(deer, 1, true, false);
    deer.AddComponent<test::TestPlayerEntity>();   // any living entity
    // One step with the deer 20 units off, so that the jump to z = 10 brings it in from outside.
    world.Step();
    deer.transform().position({0, 0, 10});
    world.StepFrames(2);
    ASSERT_TRUE(trap.IsActivated());
    EXPECT_TRUE(shown.activeSelf());
    // Arming the trap again hides the marker within the call: no frame runs in between.
    trap.Interact();
    EXPECT_FALSE(shown.activeSelf());
}

}  // namespace
