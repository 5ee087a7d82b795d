/*
 * Drives the garage through its controller and its panel, checking what is saved, what is charged
 * and what is shown. Most tests use a fixture whose Open builds the wallet, shop, camera, panel
 * and garage by hand, in an order that lets each part find what it needs when it is enabled. Tests
 * then press buttons or call the controller, and read back the saved car and trailer, the wallet
 * and the visible controls. Selecting only previews, buying unlocks, and applying or using makes
 * the choice current. Throughout, a previewed trailer must stay a plain model, so a counter on the
 * game's trailer event has to remain at zero. The last two tests build their own small catalogues
 * instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Prefs.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/interface/garage/GarageController.h"
#include "game/interface/garage/GarageGuiController.h"
#include "game/interface/shop/ShopBehaviour.h"
#include "tests/support/UiWorld.h"

using namespace engine;
using hunt::GarageController;
using hunt::GarageGuiController;
using hunt::PlayerInfo;

namespace {

// The shipped catalogue: cars ranger (free), forester (money 30000), marsh hauler (achievement),
// tundra crawler (locked); trailers light (money 12000, +500), heavy (achievement), flatbed (a
// lock value that is free, +800).
enum Trailer { LIGHT = 0, HEAVY = 1, FLATBED = 2 };

// Holds the scene and raw pointers into it; the world owns the objects, so the pointers are good
// only for the length of one test. They are null until Open has run, which each test calls first
// with the cash it needs.
class GarageTest : public ::testing::Test {
protected:
    GameObject& Part(const char* name, GameObject& parent) { return world.Rect(name, {0, 0}, {5, 5}, &parent); }
    ui::Button& ButtonOn(const char* name, GameObject& parent) { return Part(name, parent).AddComponent<ui::Button>(); }

    void Open(int cash) {
        // Subscribed before anything is built, so a trailer spawned while the garage is being
        // enabled would be counted too.
        trailerEvents = hunt::GlobalEvents::onTrailerSpawned.Subscribe(
            [this](const hunt::TrailerState&, GameObject&) { ++gameTrailers; });
        world.Rect("Wallet", {0, 0}, {1, 1}).AddComponent<hunt::PlayerMoney>();
        // PayMoney adds to the wallet, which therefore has to exist by now.
        if (cash) hunt::ShopBehaviour::PayMoney(cash);
        auto& shopPanel = world.Rect("ShopPanel", {0, 0}, {10, 10}, nullptr, false);
        shopPanel.AddComponent<ui::CanvasGroup>();
        shop = &world.Rect("Shop", {0, 0}, {1, 1}).AddComponent<hunt::ShopBehaviour>();
        shop->gui = &shopPanel.AddComponent<hunt::GUIGroup>();
        auto& cameraObject = GameObject::Create("Camera");
        camera = &cameraObject.AddComponent<hunt::MouseOrbitImproved>();
        camera->autoRotate = false;

        // Created inactive, so that none of the panel's code runs on enabling before all its
        // references are filled in below.
        auto& panelObject = world.Rect("GaragePanel", {0, 0}, {800, 600}, nullptr, false);
        panel = &panelObject.AddComponent<GarageGuiController>();
        panel->mainUI = &Part("Main", panelObject);
        panel->carsUI = &Part("Cars", panelObject);
        auto& ui = panel->carsUISettings;
        ui.buttonUnlock = &ButtonOn("Unlock", panelObject);
        ui.buttonSelect = &ButtonOn("Select", panelObject);
        ui.lockObject = &Part("Lock", panelObject);
        ui.moneyPrice = &Part("Price", panelObject);
        ui.moneyPriceText = &Part("PriceText", panelObject).AddComponent<ui::Text>();
        panel->buttonNext = &ButtonOn("Next", panelObject);
        panel->buttonPrevious = &ButtonOn("Previous", panelObject);
        panel->trailersButton = &ButtonOn("Trailers", panelObject);
        panel->tonnageSlider = &Part("Tonnage", panelObject).AddComponent<ui::Slider>();
        // Leaves room for the tonnage read back later, such as 1600 for the forester.
        panel->tonnageSlider->maxValue = 5000;
        panel->additionalTonnageText = &Part("Added", panelObject).AddComponent<ui::Text>();
        auto& list = Part("TrailerList", panelObject);
        panel->trailerButtonsContainer = &list.transform();
        // One row more than the catalogue has trailers, to show that a row without a trailer is
        // hidden.
        for (int i = 0; i < 4; ++i) {
            auto& b = Part("Trailer", list);
            // The row's own button previews the trailer; the use, unuse and buy buttons are
            // separate children.
            b.AddComponent<ui::Button>();
            auto& h = b.AddComponent<hunt::TrailerButtonHolder>();
            // Despite its name this is the row's image, whose colour marks the trailer as current
            // or previewed. Tests that press the row fetch the ui::Button from the same object.
            h.button = &b.AddComponent<ui::Image>();
            h.lockObject = &Part("Lock", b);
            h.moneyPrice = &Part("Price", b);
            h.nameText = &Part("Name", b).AddComponent<ui::Text>();
            h.useButton = &ButtonOn("Use", b);
            h.unuseButton = &ButtonOn("Unuse", b);
            h.buyButton = &ButtonOn("Buy", b);
            trailer.push_back(&h);
        }

        auto& garageObject = GameObject::Create("Garage");
        // Kept inactive until carsSpawn is set, since the garage builds its car models under that
        // transform when it is enabled.
        garageObject.SetActive(false);
        garage = &garageObject.AddComponent<GarageController>();
        garage->carsSpawn = &GameObject::Create("Turntable", &garageObject.transform()).transform();
        // The garage goes first, so the cars and the current choice are there when the panel is
        // enabled.
        garageObject.SetActive(true);
        panelObject.SetActive(true);
        world.Step();   // the panel wires its trailer buttons before its first frame
    }

    // Looks at the object's own flag and not at its parents, so a control inside a hidden group
    // still counts as shown.
    bool Shown(const Ref<GameObject>& o) const { return o->activeSelf(); }
    template <class C>
    bool Shown(const Ref<C>& c) const { return c->gameObject().activeSelf(); }
    int Money() const { return FindObjectOfType<hunt::PlayerMoney>()->Money(); }
    int Previews() const {
        // Follows the trailer spawner the garage holds at the moment of the call, so after a
        // change of car it counts the previews of the new one. No spawner, or one without a spawn
        // point, counts as none.
        auto* s = garage->trailerSpawner();
        return s && s->spawn ? s->spawn->transform().childCount() : 0;
    }

    test::UiWorld world;
    hunt::ShopBehaviour* shop = nullptr;
    hunt::MouseOrbitImproved* camera = nullptr;
    GarageController* garage = nullptr;
    GarageGuiController* panel = nullptr;
    std::vector<hunt::TrailerButtonHolder*> trailer;
    Subscription trailerEvents;
    int gameTrailers = 0;
};

TEST_F(GarageTest, TheFirstVisitSavesTheFirstGunAndCarAndShowsGarageModelsOnly) {
    Open(0);
    // Nothing was saved before, so entering the garage itself writes the first gun and car; no
    // button has been pressed.
    EXPECT_EQ(PlayerInfo::CurrentGun(), "rifle");
    EXPECT_EQ(PlayerInfo::CurrentCar(), "car_ranger");
    EXPECT_EQ(garage->CarIndex(), 0);
    EXPECT_EQ(garage->TrailerState(), nullptr);
    EXPECT_TRUE(Shown(panel->mainUI));
    EXPECT_FALSE(Shown(panel->carsUI));
    ASSERT_EQ(garage->CarCount(), 4);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(garage->CarObject(i), nullptr);
        // All four models are built at once and only the current one is active; changing cars
        // switches models on and off.
        EXPECT_EQ(garage->CarObject(i)->activeSelf(), i == 0) << i;
        EXPECT_EQ(&garage->CarObject(i)->transform().parent()->gameObject(), &garage->carsSpawn->gameObject());
    }
    // The car shows the trailer its hunt would hitch, as a model: no joint and no game event.
    EXPECT_EQ(Previews(), 1);
    EXPECT_EQ(gameTrailers, 0);
    EXPECT_TRUE(FindObjectsOfType<ConfigurableJoint>().empty());
    EXPECT_EQ(trailer[3]->gameObject().activeSelf(), false);   // three trailers
    EXPECT_EQ(trailer[FLATBED]->nameText->text, "Flatbed");

    // The camera eases toward the distance without a trailer, 3 x frame time a frame.
    camera->distance = 1.5f;
    world.Step(0.1);
    // The goal without a trailer is 6 and the share is 3 x 0.1 = 0.3, so the distance becomes 1.5
    // + 4.5 x 0.3 = 2.85.
    EXPECT_NEAR(camera->distance, 1.5f + (6 - 1.5f) * 0.3f, 1e-4f);

    // Enabling the garage again builds nothing again.
    garage->gameObject().SetActive(false);
    garage->gameObject().SetActive(true);
    world.Step();
    // Four again and not eight: the models from the first enabling are kept.
    EXPECT_EQ(garage->carsSpawn->childCount(), 4);
    EXPECT_EQ(gameTrailers, 0);
}

TEST_F(GarageTest, TheTurntableStopsAtBothEnds) {
    Open(0);
    panel->UpdateCarUI();
    EXPECT_FALSE(Shown(panel->buttonPrevious));
    panel->PrevCar();
    EXPECT_EQ(garage->CarIndex(), 0);
    // From index 0 three calls reach the last car, and the other two must leave the index at 3
    // instead of wrapping round.
    for (int i = 0; i < 5; ++i) panel->NextCar();
    EXPECT_EQ(garage->CarIndex(), 3);
    EXPECT_FALSE(Shown(panel->buttonNext));
    EXPECT_TRUE(Shown(panel->buttonPrevious));
    EXPECT_TRUE(garage->CarObject(3)->activeSelf());
    EXPECT_FALSE(garage->CarObject(0)->activeSelf());
    world.Step();
    EXPECT_EQ(Previews(), 1);   // the last car's own preview; the first car's is gone
    // The first car is inactive by now, so the search has to be told to include inactive objects.
    EXPECT_EQ(garage->CarObject(0)->GetComponentInChildren<hunt::TrailerSpawner>(true)->spawn->transform().childCount(), 0);
}

TEST_F(GarageTest, AMoneyCarUnlocksForExactlyItsPriceAndOtherLocksAreNotSold) {
    // One short of the forester's price, so the first attempt must open the shop and leave the
    // wallet untouched.
    Open(29999);
    panel->NextCar();   // the forester
    EXPECT_TRUE(Shown(panel->carsUISettings.buttonUnlock));
    EXPECT_FALSE(Shown(panel->carsUISettings.buttonSelect));
    EXPECT_FALSE(Shown(panel->trailersButton));
    EXPECT_EQ(panel->carsUISettings.moneyPriceText->text, "30000");
    EXPECT_FLOAT_EQ(panel->tonnageSlider->value(), 1600);
    garage->OnBuySelectedCar();
    EXPECT_TRUE(shop->gui->IsShown());
    EXPECT_EQ(Money(), 29999);
    garage->ApplySelectedCar();   // not open: refused
    EXPECT_EQ(PlayerInfo::CurrentCar(), "car_ranger");

    // Brings the wallet to exactly 30000, which has to be enough; the purchase then leaves 0.
    hunt::ShopBehaviour::PayMoney(1);
    garage->OnBuySelectedCar();
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(Shown(panel->carsUISettings.buttonSelect));
    EXPECT_FALSE(Shown(panel->carsUISettings.lockObject));
    // More than the price again, so a second charge would show up as 10000 instead of 40000.
    hunt::ShopBehaviour::PayMoney(40000);
    garage->OnBuySelectedCar();   // open: not charged again
    EXPECT_EQ(Money(), 40000);
    garage->ApplySelectedCar();
    EXPECT_EQ(PlayerInfo::CurrentCar(), "car_forester");

    // From the forester at index 1, each pass moves on one car. The wallet could pay 30000 at this
    // point, so it is the kind of lock and not a lack of money that stops the purchase.
    for (int locked : {2, 3}) {
        panel->NextCar();
        garage->OnBuySelectedCar();
        EXPECT_TRUE(Shown(panel->carsUISettings.lockObject)) << locked;
        EXPECT_FALSE(Shown(panel->carsUISettings.moneyPrice)) << locked;
        EXPECT_FALSE(Shown(panel->carsUISettings.buttonUnlock)) << locked;
        EXPECT_FALSE(Shown(panel->carsUISettings.buttonSelect)) << locked;
        garage->ApplySelectedCar();
        EXPECT_EQ(PlayerInfo::CurrentCar(), "car_forester") << locked;
    }
    EXPECT_EQ(Money(), 40000);
}

TEST_F(GarageTest, TrailerButtonsFollowOpenCurrentAndPreviewed) {
    Open(0);
    // A money trailer; opened by its saved flag.
    const Color plain = trailer[LIGHT]->defaultColor, active = trailer[LIGHT]->activeColor;
    const Color half = Color::Lerp(plain, active, 0.5f);
    struct Case {
        bool open, current, previewed;
        bool use, unuse, buy;
        Color color;
    } cases[] = {
        {true, true, true, false, true, true, active},    {true, true, false, false, true, false, active},
        {true, false, true, true, false, true, half},     {true, false, false, false, false, false, plain},
        {false, true, true, false, false, true, active},  {false, true, false, false, false, false, active},
        {false, false, true, false, false, true, half},   {false, false, false, false, false, false, plain},
    };
    for (const Case& c : cases) {
        Prefs::SetCurrent(Prefs::OpenInMemory());   // a profile of its own for each case
        if (c.open) hunt::CarsSettings::Instance()->trailers[LIGHT].SetUnlocked(true);
        PlayerInfo::SetCurrentTrailer(c.current ? "trailer_light" : "");
        // Comes last because selecting is what redraws the rows, from the lock flag and current
        // trailer saved just above. An index of -1 selects none.
        garage->OnTrailerSelected(c.previewed ? LIGHT : -1);
        const auto& h = *trailer[LIGHT];
        const std::string what = ::testing::PrintToString(std::vector<bool>{c.open, c.current, c.previewed});
        EXPECT_EQ(Shown(h.useButton), c.use) << what;
        EXPECT_EQ(Shown(h.unuseButton), c.unuse) << what;
        EXPECT_EQ(Shown(h.buyButton), c.buy) << what;
        EXPECT_EQ(h.button->color, c.color) << what;
        EXPECT_EQ(Shown(h.lockObject), !c.open) << what;
    }
}

TEST_F(GarageTest, ChoosingBuyingAndReleasingATrailer) {
    // Exactly the price of the light trailer, so buying it empties the wallet.
    Open(12000);
    // A locked trailer can still be previewed, with its model and its added tonnage; only making
    // it current is refused.
    trailer[HEAVY]->GetComponent<ui::Button>()->Press();   // preview the achievement trailer
    EXPECT_EQ(panel->additionalTonnageText->text, "+ 1200");
    garage->OnTrailerChanged(HEAVY);   // not open: refused
    EXPECT_EQ(PlayerInfo::CurrentTrailer(), "");
    EXPECT_FALSE(Shown(trailer[HEAVY]->useButton));
    world.Step();
    EXPECT_EQ(Previews(), 1);

    trailer[LIGHT]->GetComponent<ui::Button>()->Press();
    EXPECT_FALSE(Shown(trailer[LIGHT]->useButton));
    trailer[LIGHT]->buyButton->Press();
    EXPECT_EQ(Money(), 0);
    // TrailerState is the previewed trailer, here the light one, whether or not it is in use.
    EXPECT_TRUE(garage->TrailerState()->Unlocked());
    // The wallet is at 0 now. If the purchase were tried again it would fail for lack of money and
    // open the shop, so a closed shop shows that an open trailer is passed over before the price
    // is looked at.
    trailer[LIGHT]->buyButton->Press();   // open: not charged again, no shop
    EXPECT_FALSE(shop->gui->IsShown());
    trailer[LIGHT]->useButton->Press();
    EXPECT_EQ(PlayerInfo::CurrentTrailer(), "trailer_light");
    EXPECT_EQ(trailer[LIGHT]->button->color, trailer[LIGHT]->activeColor);

    // Previewing eases the camera toward the distance with a trailer.
    camera->distance = 6;
    world.Step(0.1);
    // With a trailer the goal is 10, so one step of 0.1 s gives 6 + 4 x 0.3 = 7.2.
    EXPECT_NEAR(camera->distance, 6 + 4 * 0.3f, 1e-4f);

    trailer[LIGHT]->unuseButton->Press();
    EXPECT_EQ(PlayerInfo::CurrentTrailer(), "");
    // Releasing clears the saved choice but not the preview, which is why the row falls back to
    // the half colour and offers use again.
    EXPECT_EQ(garage->TrailerIndex(), LIGHT);
    EXPECT_TRUE(Shown(trailer[LIGHT]->useButton));
    EXPECT_EQ(trailer[LIGHT]->button->color, Color::Lerp(trailer[LIGHT]->defaultColor, trailer[LIGHT]->activeColor, 0.5f));
    world.Step();
    EXPECT_EQ(Previews(), 1);

    garage->OnTrailerSelected(-1);
    EXPECT_EQ(panel->additionalTonnageText->text, "");
    world.Step();
    EXPECT_EQ(Previews(), 0);
    // Indexes past the end and below zero are ignored: there are three trailers, so 7 names none,
    // and nothing is bought or made current.
    garage->OnTrailerBought(7);
    garage->OnTrailerChanged(-1);
    EXPECT_EQ(garage->TrailerState(), nullptr);
    EXPECT_EQ(gameTrailers, 0);
}

TEST(GarageEmpty, NoCarsAndNoScenePartsAreLoggedAndSkipped) {
    test::UiWorld world;
    test::TempResources resources;
    // Replaces the shipped catalogue and has to be written before the garage is created, which
    // reads it.
    resources.Write("Zavurav/Cars", R"({"type": "CarsSettings", "fields": {"cars": [], "trailers": []}})");
    auto& g = GameObject::Create("Garage");
    auto& garage = g.AddComponent<GarageController>();
    // The panel gets none of its references, and the scene has neither wallet nor camera, so each
    // call below must cope with missing parts as well as with an empty list.
    auto& panel = g.AddComponent<GarageGuiController>();
    world.Step(0.1);
    // With no cars there is no valid index at all, not even 0, so these calls must return without
    // touching a car.
    panel.NextCar();
    panel.PrevCar();
    panel.UpdateCarUI();
    garage.OnCarSelected(0);
    garage.OnCarBought(0);
    garage.ApplySelectedCar();
    garage.ResetCar();
    garage.SelectCurrentTrailer();
    EXPECT_EQ(garage.CurrentCar(), nullptr);
    EXPECT_TRUE(world.log.Contains(GarageController::NO_CARS));
    EXPECT_TRUE(world.log.Contains("The garage has no wallet in its scene; nothing can be bought"));
    EXPECT_TRUE(world.log.Contains("The garage has no orbit camera in its scene; the view keeps its distance"));
}

}  // namespace

namespace {

// A garage model whose spawner would bring its own game trailer (with its joint) when enabled.
TEST(GarageModels, AModelThatWouldSpawnItsGameTrailerShowsOnlyTheGarageForm) {
    test::UiWorld world;
    test::TempResources resources;
    // Both cars use the same template, so the garage has to give each its own copy. The trailer
    // names two models: "template" for the hunt, with the joint, and "garageTemplate" for the
    // preview.
    resources.Write("Zavurav/Cars", R"({"type": "CarsSettings", "fields": {
      "cars": [{"id": "jeep", "garageTemplate": "Models/Jeep"}, {"id": "truck", "garageTemplate": "Models/Jeep"}],
      "trailers": [{"id": "cart", "template": "Models/Cart", "garageTemplate": "Models/CartModel"}]}})");
    // With spawnTrailer set and a default id, this spawner would bring the hunt's cart on its own
    // once enabled. The garage has to prevent that before the copy becomes active.
    resources.Write("Models/Jeep", R"({"template": {"name": "Jeep", "children": [{"name": "Spawner",
      "components": [{"type": "TrailerSpawner", "fields": {"spawnTrailer": true, "defaultId": "cart",
                                                            "spawn": {"ref": "at"}}}],
      "children": [{"name": "At", "id": "at"}]}]}})");
    resources.Write("Models/Cart", R"({"template": {"name": "Cart", "components": [{"type": "Rigidbody"},
      {"type": "ConfigurableJoint"}]}})");
    resources.Write("Models/CartModel", R"({"template": {"name": "CartModel"}})");
    int gameTrailers = 0;
    // Subscribed before the garage exists, to catch a trailer spawned while the models are being
    // built, and the handle is kept until the test ends.
    auto events = hunt::GlobalEvents::onTrailerSpawned.Subscribe([&](const hunt::TrailerState&, GameObject&) { ++gameTrailers; });

    auto& garage = GameObject::Create("Garage").AddComponent<GarageController>();
    garage.OnCarSelected(1);
    garage.OnCarSelected(1);   // shown again: still one preview
    world.Step();
    EXPECT_EQ(gameTrailers, 0);
    EXPECT_TRUE(FindObjectsOfType<ConfigurableJoint>().empty());
    auto* spawn = garage.trailerSpawner()->spawn.Get();
    ASSERT_EQ(spawn->transform().childCount(), 1);
    // The name tells which model was copied: the hunt's form would be "Cart(Clone)".
    EXPECT_EQ(spawn->transform().GetChild(0)->gameObject().name, "CartModel(Clone)");
}

}  // namespace
