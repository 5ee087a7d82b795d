/*
 * Captures small scenes to picture files and checks the pixels, the outcome passed to the callback
 * and the lines logged. The fixture sets up the screen size, a log sink, a temporary folder and
 * one camera at the origin. Its Capture helper makes the request, steps the world once so that the
 * request is carried out, and reads the file back. Expected colours come from CaptureLook, and the
 * points to sample come either from WorldToScreenPoint or from offsets to the middle of the
 * picture. Requests need a running world, so the one test without the fixture covers the case
 * where there is none.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/present/Camera.h"
#include "engine/present/FrameDrawing.h"
#include "engine/present/Material.h"
#include "engine/present/MeshFilter.h"
#include "engine/present/Renderer.h"
#include "engine/present/ScreenCapture.h"
#include "engine/present/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/Picture.h"
#include "tests/support/World.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Fixed pixel positions in the tests derive from this size: the middle is (160, 90), and a
// viewport that starts at 0.5, 0.5 begins there.
constexpr int kWidth = 320, kHeight = 180;

// The face of a box turned to a camera on -z looks along -z.
const Vector3 kTowardCamera{0, 0, -1};

// Asks for a capture during its frame step, as game code does.
class AsksForCapture : public Behaviour {
    ENGINE_TYPE(AsksForCapture, Behaviour)
public:
    // An empty name means there is nothing to ask for. Update clears it after asking, so each
    // assignment leads to one request.
    std::string file;
    // Both vectors belong to the test and must be set before the first frame step. LateUpdate
    // reads events in frames without a request too.
    std::vector<std::string>* events = nullptr;
    std::vector<ScreenshotResult>* results = nullptr;

protected:
    void Update() override {
        if (file.empty()) return;
        events->push_back("asked");
        // The name is copied into the callback because the member is cleared right after this
        // call, while the callback runs later in the frame.
        ScreenCapture::CaptureScreenshot(file, [this, events = events, results = results, f = file](const ScreenshotResult& r) {
            // The file is looked up at the moment of the call, so the recorded text tells whether
            // it was already in place by then.
            events->push_back(fs::exists(f) ? "called back, file there" : "called back, no file");
            results->push_back(r);
        });
        file.clear();
    }
    void LateUpdate() override {
        // Adds its entry only directly after "asked". Had the callback run inside the request, its
        // own entry would be last and "late update" would be absent from the list.
        if (!events->empty() && events->back() == "asked") events->push_back("late update");
    }
};

// The world is declared first, so it exists before the constructor body creates the camera, and it
// is destroyed last.
class ScreenCaptureTest : public ::testing::Test {
protected:
    ScreenCaptureTest() {
        Screen::SetResolution(kWidth, kHeight);
        logSink = Log::AddSink([this](LogLevel, std::string_view line) { log.emplace_back(line); });
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders.
        folder = fs::temp_directory_path() / fmt::format("capture-test-{}-{}", getpid(),
                                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        auto& eye = GameObject::Create("Eye");
        camera = &eye.AddComponent<Camera>();
        camera->fieldOfView = 60;
    }
    // The sink has to go first: it writes into the log member, which is destroyed before the
    // world, so a line logged while the world shuts down would land in a dead vector. The error
    // code overload keeps a failed removal from throwing out of the destructor.
    ~ScreenCaptureTest() override {
        Log::RemoveSink(logSink);
        std::error_code ec;
        fs::remove_all(folder, ec);
        Screen::Reset();
    }

    // Makes an object with a collider and no renderer, so what appears in the picture comes from
    // the collider. The position is the centre: a box at z 10 with a depth of 2 has its front face
    // at z 9.
    GameObject& Box(const std::string& name, const Vector3& at, const Vector3& size, int layer = 0) {
        auto& go = GameObject::Create(name);
        go.layer(layer);
        go.transform().position(at);
        go.AddComponent<BoxCollider>().size(size);
        return go;
    }

    // One capture asked now, written at the end of the next frame; the picture read back.
    std::optional<test::Picture> Capture(const std::string& name, ScreenshotResult* outcome = nullptr) {
        // Joining an absolute name replaces the folder, so a test can also pass a complete path.
        // An empty name leaves the folder with a trailing slash, which is a path without a file
        // name.
        const fs::path file = folder / name;
        ScreenshotResult got;
        bool called = false;
        // The callback writes to locals of this function through references, so it has to run
        // within the step below and not in a later frame.
        ScreenCapture::CaptureScreenshot(file.string(), [&](const ScreenshotResult& r) {
            got = r;
            called = true;
        });
        world.Step();
        EXPECT_TRUE(called) << name;
        if (outcome) *outcome = got;
        // An empty result stands for a capture that reported failure; the reason is in the
        // outcome, if the caller passed one.
        return got.written ? test::ReadPicture(file) : std::nullopt;
    }

    // Finds the text anywhere in a line, among all lines since the log was last cleared. Tests
    // that loop over cases clear it first, so that an earlier case cannot satisfy a later one.
    bool Logged(const std::string& part) const {
        for (auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    test::World world;
    // Not owned: the component belongs to its game object. A test may point this at another
    // camera.
    Camera* camera = nullptr;
    fs::path folder;
    std::vector<std::string> log;
    int logSink = 0;
};

// Uncovered pixels are compared with this exactly, whereas shaded faces go through test::Close.
const auto kSky = test::Rgb(CaptureLook::Sky());

TEST_F(ScreenCaptureTest, AskedInAFrameIsWrittenAtItsEndAndCalledBackOnceTheFileIsThere) {
    Box("Crate", {0, 0, 10}, {2, 2, 2});
    std::vector<std::string> events;
    std::vector<ScreenshotResult> results;
    auto& asker = GameObject::Create("Asker").AddComponent<AsksForCapture>();
    asker.events = &events;
    asker.results = &results;
    asker.file = (folder / "shot.png").string();

    world.Step();

    // The list fixes the whole order of a frame: the request in Update, then LateUpdate, then the
    // file, then the callback.
    EXPECT_EQ(events, (std::vector<std::string>{"asked", "late update", "called back, file there"}));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].written);
    EXPECT_EQ(results[0].error, "");
    EXPECT_EQ(results[0].width, kWidth);
    EXPECT_EQ(results[0].height, kHeight);
    // Nothing but the picture is left in the folder: the temporary file was renamed.
    std::vector<fs::path> left;
    for (auto& e : fs::directory_iterator(folder)) left.push_back(e.path().filename());
    EXPECT_EQ(left, (std::vector<fs::path>{"shot.png"}));
    EXPECT_EQ(ScreenCapture::Get().Pending(), 0u);

    world.Step();   // a frame without a request writes nothing and calls nobody
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(ScreenCaptureTest, DrawsTheShapesTheCameraSeesInTheirColoursOverTheSky) {
    auto& red = Box("Red", {-2, 0, 10}, {2, 2, 2});
    auto* material = Material::Create("Paint");
    material->color({0.9f, 0.1f, 0.1f, 1});
    red.AddComponent<MeshRenderer>().sharedMaterial(material);
    Box("Plain", {2, 0, 10}, {2, 2, 2});   // no material: a colour from its name

    auto picture = Capture("shapes.png");
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, kWidth);
    // The material's colour replaces the one derived from the name, so the two boxes are expected
    // in colours from different sources.
    const auto redFace = test::Rgb(CaptureLook::Shade({0.9f, 0.1f, 0.1f, 1}, kTowardCamera, false));
    const auto plainFace = test::Rgb(CaptureLook::Shade(CaptureLook::FromName("Plain"), kTowardCamera, false));
    // Aims at the middle of the front face, at z 9, not at the box's centre at z 10. Perspective
    // would place the centre at a slightly different pixel.
    const auto atRed = picture->At(camera->WorldToScreenPoint({-2, 0, 9}));
    const auto atPlain = picture->At(camera->WorldToScreenPoint({2, 0, 9}));
    EXPECT_TRUE(test::Close(atRed, redFace)) << test::Text(atRed) << " want " << test::Text(redFace);
    EXPECT_TRUE(test::Close(atPlain, plainFace)) << test::Text(atPlain) << " want " << test::Text(plainFace);
    EXPECT_EQ(picture->At(2, kHeight - 3), kSky);
}

TEST_F(ScreenCaptureTest, EveryColliderShapeAndARendererMeshIsDrawn) {
    struct Case {
        const char* what;
        float x;
    };
    // Side by side across the view, each in a colour of its own name.
    auto place = [&](const char* name, float x) -> GameObject& {
        auto& go = GameObject::Create(name);
        go.transform().position({x, 0, 12});
        return go;
    };
    place("Sphere", -6).AddComponent<SphereCollider>().radius(0.8f);
    place("Capsule", -3).AddComponent<CapsuleCollider>().height(2.f);
    auto& hull = place("Hull", 0).AddComponent<MeshCollider>();
    // Five points and an empty triangle list: with convex set, the drawn shape has to come from
    // the points alone.
    hull.SetGeometry({{-1, -1, -1}, {1, -1, -1}, {0, 1, -1}, {0, 0, 1}, {0, -1, 0}}, {});
    hull.convex(true);
    auto& mesh = place("Mesh", 3).AddComponent<MeshCollider>();
    mesh.SetGeometry({{-0.8f, -0.8f, 0}, {0.8f, -0.8f, 0}, {0.8f, 0.8f, 0}, {-0.8f, 0.8f, 0}}, {0, 1, 2, 0, 2, 3});
    auto& drawn = place("Drawn", 6);
    auto quad = std::make_unique<Mesh>();
    // These corners run the opposite way round from those of the collider mesh above, so the two
    // quads face opposite directions. Both must still be drawn and lit.
    quad->vertices = {{-0.8f, -0.8f, 0}, {-0.8f, 0.8f, 0}, {0.8f, 0.8f, 0}, {0.8f, -0.8f, 0}};
    quad->triangles = {0, 1, 2, 0, 2, 3};
    // The local unique_ptr stays the owner of the mesh, so it has to live until the capture is
    // done.
    drawn.AddComponent<MeshFilter>().sharedMesh = Ref<Mesh>(quad.get());
    drawn.AddComponent<MeshRenderer>();

    auto picture = Capture("kinds.png");
    ASSERT_TRUE(picture);
    const Case cases[] = {{"Sphere", -6}, {"Capsule", -3}, {"Hull", 0}, {"Mesh", 3}, {"Drawn", 6}};
    for (const Case& c : cases) {
        const auto got = picture->At(camera->WorldToScreenPoint({c.x, 0, 12}));
        EXPECT_NE(got, kSky) << c.what;
        // Lit in the colour of its name, whichever way its faces turn.
        const Color base = CaptureLook::FromName(c.what);
        const float brightest = std::max({base.r, base.g, base.b});
        // Dividing the pixel's brightest channel by that of the base colour leaves the share of
        // light. A pixel of 153 over a base of 0.8 gives 153 / 255 / 0.8 = 0.75. A range is
        // checked because curved and slanted faces have no single expected shade; the upper limit
        // just above 1 leaves room for rounding to whole bytes.
        const float ratio = static_cast<float>(std::max({got[0], got[1], got[2]})) / 255.f / brightest;
        EXPECT_GT(ratio, 0.4f) << c.what << " " << test::Text(got);
        EXPECT_LT(ratio, 1.01f) << c.what << " " << test::Text(got);
    }
}

TEST_F(ScreenCaptureTest, AHeightFieldIsDrawnWhereTheCameraLooksDownOnIt) {
    // An x and z of 10 are the middle of a 20 by 20 field that starts at the origin.
    camera->transform().position({10, 10, 10});
    camera->transform().rotation(Quat::Euler(90, 0, 0));   // straight down
    auto& ground = GameObject::Create("Ground");
    // Sixteen equal samples fill the 4 by 4 grid and make the ground level, so the expected shade
    // can use a normal that points straight up.
    std::vector<float> flat(16, 0.5f);
    ground.AddComponent<TerrainCollider>().SetHeights(4, {20, 2, 20}, flat);

    auto picture = Capture("field.png");
    ASSERT_TRUE(picture);
    const auto want = test::Rgb(CaptureLook::Shade(CaptureLook::FromName("Ground"), Vec::Up, true));
    const auto got = picture->At(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(test::Close(got, want)) << test::Text(got) << " want " << test::Text(want);
}

TEST_F(ScreenCaptureTest, TheCullingMaskLeavesLayersOut) {
    Box("Hidden", {0, 0, 10}, {2, 2, 2}, 5);
    // Clears bit 5 alone, so layer 5 is left out and the other layers stay in. The box would
    // otherwise cover the middle pixel sampled below.
    camera->cullingMask = ~(1 << 5);
    auto picture = Capture("mask.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->At(kWidth / 2, kHeight / 2), kSky);
}

TEST_F(ScreenCaptureTest, CamerasDrawInDepthOrderEachIntoItsViewport) {
    Box("Near", {0, 0, 10}, {3, 3, 3});
    Box("Far", {100, 0, 10}, {3, 3, 3});
    // Enabled first, drawn last: a corner of the screen looking at the far box.
    auto& cornerEye = GameObject::Create("CornerEye");
    cornerEye.transform().position({100, 0, 0});
    auto& corner = cornerEye.AddComponent<Camera>();
    // Fractions of the screen: half of 320 by 180, starting halfway, gives pixels 160 to 320
    // across and 90 to 180 up.
    corner.rect = {0.5f, 0.5f, 0.5f, 0.5f};
    corner.depth = 1;
    // Switching the object off and on puts this camera last in enable order, opposite to the depth
    // order. If depth were ignored, it would paint over the corner and the far box would be
    // missing.
    camera->gameObject().SetActive(false);
    camera->gameObject().SetActive(true);   // now after the corner camera in enable order
    camera->depth = 0;

    auto picture = Capture("cameras.png");
    ASSERT_TRUE(picture);
    const auto nearFace = test::Rgb(CaptureLook::Shade(CaptureLook::FromName("Near"), kTowardCamera, false));
    const auto farFace = test::Rgb(CaptureLook::Shade(CaptureLook::FromName("Far"), kTowardCamera, false));
    // Pixel (159, 89) is the last one before the corner viewport, so it still shows the near box
    // and pins down where that viewport begins.
    EXPECT_TRUE(test::Close(picture->At(kWidth / 2 - 1, kHeight / 2 - 1), nearFace));
    const auto inCorner = picture->At(kWidth * 3 / 4, kHeight * 3 / 4);
    EXPECT_TRUE(test::Close(inCorner, farFace)) << test::Text(inCorner);
    // The corner camera projects into its own viewport.
    const Vector3 p = corner.WorldToScreenPoint({100, 0, 10});
    // The box lies straight ahead of the corner camera, so it lands in the middle of the viewport:
    // 0.5 + 0.5 / 2 = 0.75 of the screen, which is (240, 135).
    EXPECT_NEAR(p.x, kWidth * 0.75f, 0.01f);
    EXPECT_NEAR(p.y, kHeight * 0.75f, 0.01f);

    corner.depth = -1;   // now drawn first, and covered by the full-screen camera
    picture = Capture("cameras-again.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->At(kWidth * 7 / 8, kHeight * 7 / 8), kSky);
}

TEST_F(ScreenCaptureTest, CanvasRectanglesAreDrawnOnTopInTheirOrder) {
    // Large and close enough to fill the view, so a pixel that no interface element covers shows
    // the wall and not the sky.
    Box("Wall", {0, 0, 5}, {20, 20, 1});
    auto& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<ui::Canvas>();
    // Positions are pixel offsets from the middle of the canvas: {20, 0} is centred on (180, 90).
    // Children are created in the order in which they should be drawn, later ones on top.
    auto rect = [&](const char* name, Vector2 at, Vector2 size) -> GameObject& {
        auto& go = GameObject::Create(name);
        go.transform().SetParent(&canvasObject.transform(), false);
        auto& r = go.AddComponent<ui::RectTransform>();
        r.sizeDelta = size;
        r.anchoredPosition(at);
        return go;
    };
    rect("Back", {0, 0}, {100, 60}).AddComponent<ui::Image>().color = {0, 0, 1, 1};
    rect("Front", {20, 0}, {40, 40}).AddComponent<ui::Image>().color = {1, 1, 0, 1};
    auto& faded = rect("Faded", {-120, 0}, {40, 40});
    faded.AddComponent<ui::Image>().color = {1, 0, 0, 1};
    // The image itself stays opaque red; only the group's alpha hides it.
    faded.AddComponent<ui::CanvasGroup>().alpha = 0;
    auto& bar = rect("Bar", {0, -70}, {100, 20}).AddComponent<ui::Image>();
    bar.color = {0, 1, 0, 1};
    bar.type = ui::Image::Type::Filled;
    bar.fillMethod = ui::Image::FillMethod::Horizontal;
    // The bar is 100 wide around the middle, so it spans x 110 to 210, and half a fill ends at
    // 160. The samples at 130 and 190 lie on either side of that.
    bar.fillAmount(0.5f);
    // A text is drawn as the outline of its rectangle. It is 40 wide and centred 120 to the right,
    // so its left edge is at cx + 100, and at cx + 120 the wall shows through.
    rect("Label", {120, 0}, {40, 40}).AddComponent<ui::Text>().color = {1, 1, 1, 1};

    auto picture = Capture("ui.png");
    ASSERT_TRUE(picture);
    const int cx = kWidth / 2, cy = kHeight / 2;
    const auto wall = test::Rgb(CaptureLook::Shade(CaptureLook::FromName("Wall"), kTowardCamera, false));
    struct Case {
        const char* what;
        int x, y;
        std::array<uint8_t, 3> want;
    };
    const Case cases[] = {
        {"back image", cx - 40, cy, {0, 0, 255}},
        {"front image over the back one", cx + 20, cy, {255, 255, 0}},
        {"an invisible group shows the world", cx - 120, cy, wall},
        {"the filled half of the bar", cx - 30, cy - 70, {0, 255, 0}},
        {"the empty half of the bar", cx + 30, cy - 70, wall},
        {"a text's frame", cx + 100, cy, {255, 255, 255}},
        {"inside a text's frame", cx + 120, cy, wall},
    };
    for (const Case& c : cases) {
        const auto got = picture->At(c.x, c.y);
        EXPECT_TRUE(test::Close(got, c.want)) << c.what << ": " << test::Text(got) << " want " << test::Text(c.want);
    }
}

TEST_F(ScreenCaptureTest, TwoCapturesOfOneSceneAreByteIdentical) {
    Box("Crate", {0, 0, 10}, {2, 2, 2});
    // The offset is in the collider's centre while the object stays at the origin.
    GameObject::Create("Ball").AddComponent<SphereCollider>().center({3, 1, 12});
    ASSERT_TRUE(Capture("one.png"));
    ASSERT_TRUE(Capture("two.png"));
    const auto one = test::FileBytes(folder / "one.png"), two = test::FileBytes(folder / "two.png");
    // Two empty results would also be equal, so the comparison below proves something only if
    // there are bytes.
    EXPECT_FALSE(one.empty());
    EXPECT_EQ(one, two);
}

TEST_F(ScreenCaptureTest, AFileThatCannotBeWrittenIsLoggedAndReported) {
    // Sets up both clashes: a plain file where a folder is needed, and a folder where the picture
    // should go. The temporary stream closes the file at the end of this statement.
    std::ofstream(folder / "plain-file") << "x";
    fs::create_directory(folder / "taken.png");
    struct Case {
        const char* what;
        std::string file;
        std::string error;
    };
    // The expected errors are fragments searched for in the full message. The missing folder case
    // also shows that a capture does not create folders.
    const Case cases[] = {
        {"no name", "", "no file name"},
        {"a folder that does not exist", (folder / "missing" / "shot.png").string(), "does not exist"},
        {"a folder that is a file", (folder / "plain-file" / "shot.png").string(), "does not exist"},
        {"a name that ends in a slash", folder.string() + "/shot/", "no file name"},
        {"a name that is a folder", (folder / "taken.png").string(), "cannot write"},
    };
    for (const Case& c : cases) {
        log.clear();
        ScreenshotResult r;
        EXPECT_FALSE(Capture(c.file, &r)) << c.what;   // an absolute name stands for itself
        EXPECT_FALSE(r.written) << c.what;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
        // The logged line must carry the same error text that the callback received.
        EXPECT_TRUE(Logged("not written: " + r.error)) << c.what;
    }
    // Nothing half written is left behind.
    for (auto& e : fs::recursive_directory_iterator(folder))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

// Uses no fixture, so no world is running. The result is read straight after the call, which means
// the callback has to run before the request returns.
TEST(ScreenCapture, AskedWithNoRuntimeFailsAtOnce) {
    ScreenshotResult got;
    ScreenCapture::CaptureScreenshot("never.png", [&](const ScreenshotResult& r) { got = r; });
    EXPECT_FALSE(got.written);
    EXPECT_EQ(got.error, "no engine runtime is running");
    EXPECT_FALSE(fs::exists("never.png"));
}

TEST_F(ScreenCaptureTest, ADegenerateCameraIsSkippedWithALine) {
    Box("Crate", {0, 0, 10}, {2, 2, 2});
    struct Case {
        const char* what;
        float fov, nearPlane, farPlane;
        const char* line;
    };
    const Case cases[] = {
        {"near beyond far", 60, 10, 5, "far clip plane"},
        {"near equal to far", 60, 5, 5, "far clip plane"},
        {"no field of view", 0, 0.3f, 100, "field of view"},
        {"a field of view that is not a number", std::numeric_limits<float>::quiet_NaN(), 0.3f, 100, "field of view"},
        {"a near plane at the eye", 60, 0, 100, "near clip plane"},
    };
    for (const Case& c : cases) {
        // A fresh camera each time: a faulty one is named once.
        camera->gameObject().SetActive(false);
        auto& eye = GameObject::Create(c.what);
        camera = &eye.AddComponent<Camera>();
        camera->fieldOfView = c.fov;
        camera->nearClipPlane = c.nearPlane;
        camera->farClipPlane = c.farPlane;
        log.clear();
        ScreenshotResult r;
        auto picture = Capture(fmt::format("{}.png", c.what), &r);
        ASSERT_TRUE(picture) << c.what << ": " << r.error;
        // Black rather than sky: a skipped camera does not even paint its background, yet the
        // picture is still written.
        EXPECT_EQ(picture->At(kWidth / 2, kHeight / 2), (std::array<uint8_t, 3>{0, 0, 0})) << c.what;
        EXPECT_TRUE(Logged(fmt::format("camera '{}' draws nothing: its {}", c.what, c.line))) << c.what;
    }
}

TEST_F(ScreenCaptureTest, AnObjectWhoseTransformIsNotANumberIsSkippedAndNamedOnce) {
    Box("Crate", {0, 0, 10}, {2, 2, 2});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto& broken = Box("Broken", {0, 0, 8}, {1, 1, 1});
    // Without the bad coordinate this box would stand at z 8, in front of the crate at z 10. The
    // middle pixel must show the crate instead.
    broken.transform().position({nan, 0, 8});
    auto picture = Capture("first.png");
    ASSERT_TRUE(picture);
    const auto crate = test::Rgb(CaptureLook::Shade(CaptureLook::FromName("Crate"), kTowardCamera, false));
    EXPECT_TRUE(test::Close(picture->At(kWidth / 2, kHeight / 2), crate));
    int lines = 0;
    // The comparison yields a bool, which adds 1 for each matching line.
    for (auto& l : log) lines += l.find("'Broken' is not drawn: its transform is not a number") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // The log is not cleared between the captures, so a count that stays at 1 means the second
    // capture added no line.
    ASSERT_TRUE(Capture("second.png"));
    lines = 0;
    for (auto& l : log) lines += l.find("'Broken' is not drawn") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(ScreenCaptureTest, AHugeScreenIsDrawnAtTheLargestPictureItsShapeKept) {
    int w = 0, h = 0;
    // A side of zero or less has no picture size and is refused.
    EXPECT_FALSE(ScreenCapture::PictureSize(0, 1080, w, h));
    EXPECT_FALSE(ScreenCapture::PictureSize(1920, -1, w, h));
    ASSERT_TRUE(ScreenCapture::PictureSize(1920, 1080, w, h));
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);

    // The longer side is cut from 40000 to 4096, a factor of 0.1024. The other side becomes 4000 *
    // 0.1024 = 409.6, rounded to 410.
    Screen::SetResolution(40000, 4000);
    Box("Crate", {0, 0, 10}, {2, 2, 2});
    ScreenshotResult r;
    auto picture = Capture("huge.png", &r);
    ASSERT_TRUE(picture) << r.error;
    EXPECT_EQ(picture->width, ScreenCapture::MaxSide);
    EXPECT_EQ(picture->height, 410);
    EXPECT_TRUE(Logged("the screen of 40000x4000 is drawn at 4096x410"));
    const auto crate = test::Rgb(CaptureLook::Shade(CaptureLook::FromName("Crate"), kTowardCamera, false));
    EXPECT_TRUE(test::Close(picture->At(picture->width / 2, picture->height / 2), crate));
}

}  // namespace
