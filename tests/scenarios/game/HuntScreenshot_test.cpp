// The shipped hunt scene captured from the player's camera: the terrain, an animal and the car where
// the camera sees them, the interface on top, and the same picture for the same seed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/SceneManager.h"
#include "engine/kits/CarController.h"
#include "engine/present/Camera.h"
#include "engine/present/FrameDrawing.h"
#include "engine/present/ScreenCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hunt/animals/Animal.h"
#include "game/hunt/controller/GameController.h"
#include "game/hunt/player/PlayerController.h"
#include "game/interface/hud/CarCanvas.h"
#include "tests/support/HuntWorld.h"
#include "tests/support/Picture.h"
#include "tests/support/ShippedBuild.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t kSeed = 7;
const Vector3 kPlayerAt{-6, 1, -22};   // back from the start: the deer ahead and the car to the right, both in view

// Whether a pixel is `base` lit by the capture's light at some angle: each channel the same share
// of the base's, between the shade of a face turned away and one turned to the light.
bool LitFrom(const std::array<uint8_t, 3>& pixel, const Color& base) {
    const auto full = test::Rgb(base);
    const int brightest = std::max({full[0], full[1], full[2]});
    if (brightest == 0) return false;
    const float share = static_cast<float>(std::max({pixel[0], pixel[1], pixel[2]})) / static_cast<float>(brightest);
    if (share < 0.4f || share > 1.01f) return false;
    for (size_t i = 0; i < 3; ++i)
        if (std::fabs(static_cast<float>(pixel[i]) - share * static_cast<float>(full[i])) > 3.f) return false;
    return true;
}

// The point of the screen under no widget the canvases draw.
bool UnderTheInterface(const Vector3& screen) {
    for (auto* image : FindObjectsOfType<ui::Image>()) {
        if (!image->isActiveAndEnabled() || image->color.a <= 0) continue;
        Vector3 c[4];
        image->rectTransform()->GetWorldCorners(c);
        if (screen.x >= c[0].x && screen.x <= c[2].x && screen.y >= c[0].y && screen.y <= c[2].y) return true;
    }
    return false;
}

class HuntScreenshot : public ::testing::Test {
protected:
    HuntScreenshot() {
        folder = fs::temp_directory_path() / fmt::format("hunt-screenshot-{}-{}", getpid(),
                                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    ~HuntScreenshot() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // The hunt as it stands a second after it began, the player moved back to `kPlayerAt`.
    void StartHunt(test::HuntWorld& world) {
        seeded.emplace(kSeed);   // each hunt from the start of the seed's numbers
        Random::SetSource(&*seeded);
        ASSERT_TRUE(SceneManager::LoadBuildList());
        ASSERT_TRUE(SceneManager::LoadSceneNow(test::kHuntScene));
        world.Step();
        auto* player = FindObjectOfType<hunt::PlayerController>();
        ASSERT_NE(player, nullptr);
        player->transform().position(kPlayerAt);
        world.RunFor(1);
    }

    fs::path Capture(test::HuntWorld& world, const std::string& name) {
        const fs::path file = folder / name;
        bool written = false;
        ScreenCapture::CaptureScreenshot(file.string(), [&](const ScreenshotResult& r) { written = r.written; });
        world.Step();
        EXPECT_TRUE(written) << name;
        return file;
    }

    std::optional<SeededRandom> seeded;
    fs::path folder;
};

TEST_F(HuntScreenshot, ThePlayersViewShowsTheTerrainAnAnimalAndTheCar) {
    test::HuntWorld world;
    StartHunt(world);
    Camera* eye = Camera::main() ? Camera::main() : Camera::FirstActive();
    ASSERT_NE(eye, nullptr);
    auto picture = test::ReadPicture(Capture(world, "view.png"));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, eye->pixelWidth());

    // The ground a few metres ahead: the terrain's top face.
    const Vector3 ground = eye->WorldToScreenPoint(kPlayerAt + Vector3{-3, 0, 6});
    ASSERT_FALSE(UnderTheInterface(ground));
    const auto terrain = test::Rgb(CaptureLook::Shade(CaptureLook::FromName("Terrain"), Vec::Up, false));
    EXPECT_TRUE(test::Close(picture->At(ground), terrain)) << test::Text(picture->At(ground)) << " want " << test::Text(terrain);

    // A deer: the middle of its body, where the camera sees it.
    hunt::Animal* deer = nullptr;
    for (auto* a : FindObjectsOfType<hunt::Animal>())
        if (a->gameObject().name.starts_with("Deer") && eye->WorldToScreenPoint(a->transform().position()).z > 0) deer = a;
    ASSERT_NE(deer, nullptr) << "no deer ahead of the camera";
    auto* body = deer->gameObject().transform().Find("Body");
    ASSERT_NE(body, nullptr);
    const Vector3 atDeer = eye->WorldToScreenPoint(body->position());
    ASSERT_FALSE(UnderTheInterface(atDeer));
    EXPECT_TRUE(LitFrom(picture->At(atDeer), CaptureLook::FromName("Deer"))) << test::Text(picture->At(atDeer));

    // The car: the middle of its box.
    auto* carController = FindObjectOfType<kits::CarController>();
    ASSERT_NE(carController, nullptr);
    GameObject* car = &carController->gameObject();
    const Vector3 atCar = eye->WorldToScreenPoint(car->transform().TransformPoint({0, 0.75f, 0}));
    ASSERT_FALSE(UnderTheInterface(atCar));
    EXPECT_TRUE(LitFrom(picture->At(atCar), CaptureLook::FromName(car->name.substr(0, car->name.find('('))))) << test::Text(picture->At(atCar));

    // The sky above the horizon.
    EXPECT_EQ(picture->At(picture->width / 2, picture->height - 2), test::Rgb(CaptureLook::Sky()));
}

TEST_F(HuntScreenshot, InTheCarTheCarsInterfaceIsDrawnOnTop) {
    test::HuntWorld world;
    StartHunt(world);
    auto* carCanvas = FindObjectOfType<hunt::CarCanvas>();
    auto* controller = FindObjectOfType<hunt::GameController>();
    ASSERT_NE(controller, nullptr);
    // The player walks up to the car and gets in.
    auto* carController = FindObjectOfType<kits::CarController>();
    ASSERT_NE(carController, nullptr);
    GameObject* car = &carController->gameObject();
    auto* player = FindObjectOfType<hunt::PlayerController>();
    player->transform().position(car->transform().TransformPoint({-2.15f, 1, 0.3f}));
    world.RunFor(0.5);
    controller->EnterCar();
    world.RunFor(0.5);
    ASSERT_TRUE(controller->IsPlayerInCar());
    carCanvas = FindObjectOfType<hunt::CarCanvas>();
    ASSERT_NE(carCanvas, nullptr) << "the in-car HUD is not shown";

    auto picture = test::ReadPicture(Capture(world, "car.png"));
    ASSERT_TRUE(picture);
    int checked = 0;
    for (auto* image : carCanvas->GetComponentsInChildren<ui::Image>(false)) {
        if (!image->isActiveAndEnabled() || image->color.a < 1) continue;
        Vector3 c[4];
        image->rectTransform()->GetWorldCorners(c);
        const Vector3 middle = (c[0] + c[2]) * 0.5f;
        // Drawn over the world: the image's own colour, unless a later widget covers the spot.
        const auto got = picture->At(middle);
        EXPECT_TRUE(test::Close(got, test::Rgb(image->color))) << image->gameObject().name << " " << test::Text(got);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(HuntScreenshot, TwoRunsOfOneSeedGiveTheSameBytes) {
    std::vector<uint8_t> runs[2];
    for (auto& bytes : runs) {
        test::HuntWorld world;
        StartHunt(world);
        bytes = test::FileBytes(Capture(world, "same.png"));
    }
    EXPECT_FALSE(runs[0].empty());
    EXPECT_TRUE(runs[0] == runs[1]) << "two runs of seed " << kSeed << " drew different pictures";
}

}  // namespace
