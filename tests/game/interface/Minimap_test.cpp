#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/kits/VehicleEnterExit.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/traps/Trap.h"
#include "game/hunt/traps/TrapMapProjector.h"
#include "game/hunt/vehicles/CarTrunkController.h"
#include "game/hunt/vehicles/UnloadPlaceProjetable.h"
#include "game/interface/minimap/AnimalMapProjector.h"
#include "game/interface/minimap/CarMapProjector.h"
#include "game/interface/minimap/GPSNavigator.h"
#include "game/interface/minimap/MinimapController.h"
#include "game/interface/minimap/PlaceMapProjectable.h"
#include "tests/support/AnimalWorld.h"
#include "tests/support/UiWorld.h"

using namespace engine;
using hunt::GPSNavigator;
using hunt::PlaceMapProjectable;

namespace {

void ExpectAt(const Vector3& got, Vector2 want, const char* what = "") {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

// A 1000 x 1000 m world from (-500, -500) to (500, 500) on a 200 x 200 map image: 0.2 map units a
// metre, the world's centre at the map's centre; a round mask 200 wide; icons 10 wide.
class MinimapTest : public ::testing::Test {
protected:
    MinimapTest() {
        // The root stays inactive until the rects, reference points, template and target are in
        // place, so the navigator is not enabled half set up.
        auto& root = world.Rect("Minimap", {0, 0}, {200, 200}, nullptr, false);
        nav = &root.AddComponent<GPSNavigator>();
        nav->maskRect = world.Rect("Mask", {0, 0}, {200, 200}, &root).GetComponent<ui::RectTransform>();
        auto& map = world.Rect("Map", {0, 0}, {200, 200}, &root);
        nav->minimapRect = map.GetComponent<ui::RectTransform>();
        nav->positionRect = world.Rect("Player", {0, 0}, {10, 10}, &root).GetComponent<ui::RectTransform>();
        nav->container = world.Rect("Icons", {0, 0}, {200, 200}, &map).GetComponent<ui::RectTransform>();
        nav->legendIcons = {world.Rect("Camp", {0, 0}, {10, 10}, &map).GetComponent<ui::RectTransform>()};
        Point(nav->bottomLeft, "BL", {-500, 0, -500}, {-100, -100}, map);
        Point(nav->bottomRight, "BR", {500, 0, -500}, {100, -100}, map);
        Point(nav->topRight, "TR", {500, 0, 500}, {100, 100}, map);
        auto& icon = world.Template("Icon");
        icon.AddComponent<ui::RectTransform>().sizeDelta = {10, 10};
        nav->objectTemplate = &icon;
        player = &GameObject::Create("Player");
        nav->target = player;
        root.SetActive(true);
    }

    // Ties a world position to a map position by giving the navigator an object for the first and
    // a small rect under the map for the second.
    void Point(GPSNavigator::GPSPoint& p, const char* name, Vector3 at, Vector2 onMap, GameObject& map) {
        auto& place = GameObject::Create(name);
        place.transform().position(at);
        p.pos3dTransform = &place;
        p.pos2dTransform = world.Rect(std::string(name) + "2d", onMap, {1, 1}, &map).GetComponent<ui::RectTransform>();
    }

    // The new object is active, so adding the component registers it at once when the map is on.
    PlaceMapProjectable& Place(const char* name, Vector3 at) {
        auto& go = GameObject::Create(name);
        go.transform().position(at);
        return go.AddComponent<PlaceMapProjectable>();
    }

    test::UiWorld world;
    GPSNavigator* nav = nullptr;
    GameObject* player = nullptr;
};

// Height plays no part, as the point at y = 30 shows. The distance from the right-hand edge counts
// without its sign, so x = 600 and x = 400 both lie 100 m from it and give 100 - 100 * 0.2 = 80.
TEST_F(MinimapTest, ProjectsTheGroundPlaneThroughTheReferencePoints) {
    struct Case {
        Vector3 world;
        Vector2 map;
    };
    for (auto c : {Case{{500, 30, -500}, {100, -100}}, Case{{500, 0, 500}, {100, 100}}, Case{{0, 0, 0}, {0, 0}},
                   Case{{600, 0, 0}, {80, 0}}, Case{{400, 0, 0}, {80, 0}}})
        ExpectAt(nav->CalculateScreenPosition(c.world), c.map);
}

TEST_F(MinimapTest, ThePlayerMarkerOrTheMapFollowsThePlayer) {
    player->transform().SetPositionAndRotation({100, 0, 250}, Quat::Euler(0, 90, 0));
    world.Step();
    // World x and z become map x and y: 100 * 0.2 = 20 and 250 * 0.2 = 50.
    ExpectAt(nav->positionRect->transform().localPosition(), {20, 50});
    EXPECT_NEAR(nav->positionRect->transform().localEulerAngles().z, 270, 1e-3f);   // -90
    EXPECT_NEAR(nav->minimapRect->transform().localScale().x, 10, 1e-5f);   // opens fully zoomed in

    nav->type = GPSNavigator::MapType::DYNAMIC;
    world.Step();
    // Now the marker stands still and the map moves the opposite way, by the player's map position
    // times the zoom: -20 * 10 and -50 * 10.
    ExpectAt(nav->minimapRect->transform().localPosition(), {-200, -500});
    ExpectAt(nav->positionRect->transform().localPosition(), {0, 0});
}

// One call to ZoomOut lowers the target by 1, from 10 to 9, and the factor eases towards it over
// several frames. With the time scale at 0 it must not move at all.
TEST_F(MinimapTest, ZoomSettlesExactlyOnItsTargetOnScaledTime) {
    nav->ZoomOut();
    Time::timeScale(0);
    world.StepFrames(30);
    EXPECT_EQ(nav->ZoomFactor(), 10);
    Time::timeScale(1);
    world.StepFrames(3);
    EXPECT_GT(nav->ZoomFactor(), 9);
    EXPECT_LT(nav->ZoomFactor(), 10);
    // The comparison is exact on purpose: the easing has to land on 9, not just come ever closer
    // to it.
    world.StepFrames(20);
    EXPECT_EQ(nav->ZoomFactor(), 9);
    EXPECT_EQ(nav->minimapRect->transform().localScale().x, 9);

    nav->ZoomIn();
    nav->ZoomIn();   // at the top already
    world.StepFrames(20);
    EXPECT_EQ(nav->ZoomFactor(), 10);

    // Legend icons are children of the scaled map, so they get the inverse scale, 1 / 4 = 0.25,
    // and keep their size on screen.
    nav->ZoomFactor(4);
    world.Step();
    EXPECT_FLOAT_EQ(nav->legendIcons[0]->transform().localScale().x, 0.25f);
    // A factor below the range is raised to 1, which also keeps the inverse scale of the icons
    // finite.
    nav->ZoomFactor(0);
    EXPECT_EQ(nav->ZoomFactor(), 1);
}

TEST_F(MinimapTest, IconsFollowTheirObjectsAndComeOnceEach) {
    auto& camp = Place("Camp", {0, 0, 0});
    auto& lake = Place("Lake", {250, 0, -250});
    // Adding the component to an active object was enough to register it, so both places are known
    // before ProjectTransform is called.
    ASSERT_EQ(nav->Registered(), 2u);
    ui::RectTransform* icon = nav->IconOf(lake);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(&nav->ProjectTransform(lake)->transform(), &icon->transform());   // no second icon
    EXPECT_EQ(nav->Registered(), 2u);
    EXPECT_EQ(nav->container->transform().childCount(), 2);

    world.Step();
    ExpectAt(icon->transform().localPosition(), {50, -50});
    // The icon is not fixed when it is registered: the object moves from z = -250 to z = 250 and
    // the icon's y goes from -50 to 50.
    lake.transform().position({250, 0, 250});
    world.Step();
    ExpectAt(icon->transform().localPosition(), {50, 50});

    camp.gameObject().SetActive(false);
    world.Step();
    EXPECT_EQ(nav->Registered(), 1u);
    EXPECT_EQ(nav->container->transform().childCount(), 1);
}

TEST_F(MinimapTest, AnIconWhoseObjectWentAwayUnregisteredIsRemoved) {
    // Registered by code, never enabled: nothing unregisters it when it goes.
    auto& go = GameObject::Create("Trap");
    go.SetActive(false);
    auto& trap = go.AddComponent<PlaceMapProjectable>();
    ASSERT_NE(nav->ProjectTransform(trap), nullptr);
    Destroy(&go);
    world.Step();
    // The clean-up takes several frames: the entry still counts after the first, is dropped by the
    // second, and its icon has left the container by the third.
    EXPECT_EQ(nav->Registered(), 1u);
    world.Step();
    EXPECT_EQ(nav->Registered(), 0u);
    world.Step();
    EXPECT_EQ(nav->container->transform().childCount(), 0);
}

// The rim position is the mask's radius less half an icon: 200 / 2 - 10 / 2 = 95. Without
// holdInMap the same object is drawn where it projects, 2000 m from the right-hand edge: 100 -
// 2000 * 0.2 = -300.
TEST_F(MinimapTest, AHeldIconStaysOnTheMaskRimPointingAtItsObject) {
    auto& far = Place("Far", {-1500, 0, 0});
    far.holdInMap = true;
    auto& free = Place("Free", {-1500, 0, 0});
    world.Step();
    ExpectAt(nav->IconOf(far)->transform().localPosition(), {-95, 0});
    ExpectAt(nav->IconOf(free)->transform().localPosition(), {-300, 0});
}

// Registration must work in either order. Lake is enabled while the map is off and has to be
// picked up when the map comes on; Camp is switched off again before that and must not be.
TEST_F(MinimapTest, ObjectsEnabledBeforeTheMapOrWhileItIsOffGetIconsWhenItComesOn) {
    nav->gameObject().SetActive(false);
    auto& lake = Place("Lake", {0, 0, 0});
    EXPECT_EQ(nav->Registered(), 0u);
    auto& camp = Place("Camp", {10, 0, 0});
    camp.gameObject().SetActive(false);
    nav->gameObject().SetActive(true);
    EXPECT_EQ(nav->Registered(), 1u);
    EXPECT_NE(nav->IconOf(lake), nullptr);
    // The component must learn of its icon even though the map made it later, because the
    // projectors change their image through it.
    EXPECT_NE(lake.image(), nullptr);

    // An object switched off while the map is off takes its icon with it.
    nav->gameObject().SetActive(false);
    lake.gameObject().SetActive(false);
    EXPECT_EQ(nav->Registered(), 0u);
}

// With no navigator the component keeps null for both its map and its image, and disabling it must
// cope with having nothing to unregister from.
TEST(Minimap, WithoutAMapNothingRegisters) {
    test::UiWorld world;
    auto& go = GameObject::Create("Lake");
    auto& place = go.AddComponent<PlaceMapProjectable>();
    EXPECT_EQ(place.Map(), nullptr);
    EXPECT_EQ(place.image(), nullptr);
    go.SetActive(false);
}

// With a scale of 0.5 the position (10, 4, -20) gives the marker x = 5 and y = -10, taken from
// world z. The path point keeps the height as its third value, 4 * 0.5 = 2.
TEST(MinimapController, ScalesTheTargetsPositionOntoTheMap) {
    test::UiWorld world;
    auto& go = world.Rect("Old map", {0, 0}, {10, 10}, nullptr, false);
    auto& controller = go.AddComponent<hunt::MinimapController>();
    controller.minimapRect = world.Rect("Map", {0, 0}, {10, 10}, &go).GetComponent<ui::RectTransform>();
    controller.positionRect = world.Rect("Marker", {0, 0}, {10, 10}, &go).GetComponent<ui::RectTransform>();
    auto& path = world.Rect("Path", {0, 0}, {10, 10}, &go).AddComponent<hunt::MinimapPathGraphic>();
    controller.pathGraphic = &path;
    controller.drawPath = true;
    controller.scaleFactor = 0.5f;
    auto& player = GameObject::Create("Player");
    player.transform().position({10, 4, -20});
    controller.target = &player;
    go.SetActive(true);
    world.Step();
    ExpectAt(controller.positionRect->transform().localPosition(), {5, -10});
    EXPECT_EQ(path.pathPoint, (Vector3{5, -10, 2}));
    std::vector<hunt::MinimapPathGraphic::Vertex> mesh;
    // The same vector goes in twice while the target stands still, and the second rebuild must not
    // add another vertex for the same point.
    path.RebuildMesh(mesh);
    path.RebuildMesh(mesh);
    EXPECT_EQ(mesh.size(), 1u);
}

}  // namespace

// The icon exists all the time and just its image is switched, so place.image() can be read in
// both states. The trunk learns of the boar through the global event, not through a direct call.
TEST_F(MinimapTest, TheUnloadPlaceShowsOnlyWhileTheTrunkHoldsSomething) {
    auto& trunk = GameObject::Create("Trunk").AddComponent<hunt::CarTrunkController>();
    auto& place = GameObject::Create("Unload").AddComponent<hunt::UnloadPlaceProjetable>();
    world.Step();
    ASSERT_NE(place.image(), nullptr);
    EXPECT_FALSE(place.image()->enabled());
    auto& go = GameObject::Create("Boar");
    // The animal is kept inactive until its stages are filled in, so that it is not enabled
    // without them.
    go.SetActive(false);
    auto& boar = go.AddComponent<hunt::Animal>();
    boar.stages = test::AllStages();
    go.SetActive(true);
    hunt::GlobalEvents::OnAnimalPickedUp(boar);
    world.Step();
    EXPECT_TRUE(place.image()->enabled());
    trunk.Unload();
    world.Step();
    EXPECT_FALSE(place.image()->enabled());
}

TEST_F(MinimapTest, TheCarHidesWhileThePlayerSitsInItAndAnimalsShowTheirHealth) {
    auto& carObject = GameObject::Create("Car");
    auto& seat = carObject.AddComponent<engine::kits::VehicleEnterExit>();
    auto& car = carObject.AddComponent<hunt::CarMapProjector>();
    EXPECT_EQ(car.enterCar(), &seat);
    world.Step();
    EXPECT_TRUE(car.image()->enabled());
    seat.Enter(*player);
    world.Step();
    EXPECT_FALSE(car.image()->enabled());
    seat.Exit();
    world.Step();
    EXPECT_TRUE(car.image()->enabled());

    auto& go = GameObject::Create("Deer");
    go.SetActive(false);
    auto& deer = go.AddComponent<hunt::Animal>();
    deer.stages = test::AllStages();
    auto& icon = go.AddComponent<hunt::AnimalMapProjector>();
    icon.color.colorKeys = {{{1, 0, 0, 1}, 0}, {{0, 1, 0, 1}, 1}};
    go.SetActive(true);
    world.Step();
    EXPECT_EQ(icon.image()->color, (Color{0, 1, 0, 1})) << "full health: the gradient's end";
    deer.currentHealth = 25;
    world.Step();
    EXPECT_NEAR(icon.image()->color.g, 0.25f, 1e-4);
    EXPECT_FALSE(icon.holdInMap);
    deer.ApplyDamage(1000, {0, 0, 0});
    world.Step();
    EXPECT_TRUE(icon.holdInMap) << "a carcass stays on the map's rim";
    EXPECT_EQ(icon.image()->color, (Color{1, 0, 0, 1})) << "dead: the gradient's start";
}

TEST_F(MinimapTest, ATrapsIconShowsTheGradientsEndWhileArmedAndItsStartOnceSprung) {
    auto& go = GameObject::Create("Trap");
    go.SetActive(false);
    auto& trap = go.AddComponent<hunt::Trap>();
    auto& icon = go.AddComponent<hunt::TrapMapProjector>();
    icon.color.colorKeys = {{{1, 0, 0, 1}, 0}, {{0, 1, 0, 1}, 1}};
    go.SetActive(true);
    world.Step();
    ASSERT_NE(icon.image(), nullptr);
    EXPECT_EQ(icon.trap(), &trap);
    EXPECT_EQ(icon.image()->color, (Color{0, 1, 0, 1}));
    trap.IsActivated(true);
    world.Step();
    EXPECT_EQ(icon.image()->color, (Color{1, 0, 0, 1}));
    trap.Interact();
    world.Step();
    EXPECT_EQ(icon.image()->color, (Color{0, 1, 0, 1})) << "reset: armed again";
}
