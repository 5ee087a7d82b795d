/*
 * Steps a small world frame by frame and checks which renderers count as seen, and that their
 * objects hear of each change once. Visibility is settled by a pass during the frame, from the
 * camera's frustum, layers and enabled state, whereas disabling a renderer or forcing its state
 * takes effect at once. Probe components count the reports, so a repeated or missing one shows up
 * as a wrong number. Several tests change renderers from inside a report, while the pass is still
 * running. The last test covers material copies, which have to disappear together with the
 * renderer they belong to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/present/Camera.h"
#include "engine/present/PresentSystem.h"
#include "engine/present/Renderer.h"
#include "tests/support/World.h"

using namespace engine;

namespace {

// Counts the visibility reports its object receives.
class VisibilityProbe : public Component {
    ENGINE_TYPE(VisibilityProbe, Component)
public:
    // Counters rather than flags, so that a change reported twice is noticed.
    int becameVisible = 0, becameInvisible = 0;

protected:
    void OnBecameVisible() override { becameVisible++; }
    void OnBecameInvisible() override { becameInvisible++; }
};

// Switches another renderer off when its own object comes into view.
class SwitchesOff : public Component {
    ENGINE_TYPE(SwitchesOff, Component)
public:
    // Has to be set before the first frame in which this object is seen, because the handler
    // dereferences it.
    Renderer* other = nullptr;

protected:
    void OnBecameVisible() override { other->SetEnabled(false); }
};

class RendererVisibility : public ::testing::Test {
protected:
    // The world member is built before this body runs, so the objects are created in a living
    // world. The renderer and the probe sit on one object because reports go to the components of
    // the renderer's own object.
    RendererVisibility() {
        auto& camObject = GameObject::Create("Main Camera");
        camObject.tag = "MainCamera";
        camera = &camObject.AddComponent<Camera>();   // at the origin, looking along +z
        animal = &GameObject::Create("deer");
        renderer = &animal->AddComponent<SkinnedMeshRenderer>();
        probe = &animal->AddComponent<VisibilityProbe>();
    }

    void Place(const Vector3& p) { animal->transform().position(p); }

    test::World world;
    Camera* camera = nullptr;
    GameObject* animal = nullptr;
    Renderer* renderer = nullptr;
    VisibilityProbe* probe = nullptr;
};

TEST_F(RendererVisibility, ReportsEachChangeOnceAsTheObjectEntersAndLeavesTheView) {
    Place({0, 0, 10});
    EXPECT_FALSE(renderer->isVisible()) << "nothing is seen before the first frame";
    world.Step();
    EXPECT_TRUE(renderer->isVisible());
    // Three more frames without a change must leave the count at 1.
    world.StepFrames(3);
    EXPECT_EQ(probe->becameVisible, 1);
    EXPECT_EQ(probe->becameInvisible, 0);

    Place({0, 0, -10});   // behind the camera
    world.StepFrames(3);
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(probe->becameInvisible, 1);

    // At depth 20 the view reaches about 11.5 units up, so a height of 5 is inside: this is the
    // second time the deer appears. Turning the camera then hides it although the deer has not
    // moved.
    Place({0, 5, 20});
    world.Step();
    camera->transform().rotation(Quat::Euler(0, 180, 0));   // the camera turns away
    world.StepFrames(2);
    EXPECT_EQ(probe->becameVisible, 2);
    EXPECT_EQ(probe->becameInvisible, 2);

    camera->transform().rotation(Quat::Identity);
    world.Step();
    // The deer came back into view in the step before, for the third time, so losing the camera
    // has to produce a third invisible report.
    camera->SetEnabled(false);   // no camera: nothing is seen
    world.Step();
    EXPECT_EQ(probe->becameVisible, 3);
    EXPECT_EQ(probe->becameInvisible, 3);
}

// Runs one renderer through a table of positions, layers and sizes. The vertical reach is 10 *
// tan(30°) = 5.77, and 16/9 of that gives 10.26 sideways. With extents of 1 at x = 11 the box
// begins at x = 10 and so overlaps the view, while a point at 10.5 is outside. The near and far
// cases rest on the camera's default planes, which the test does not set.
TEST_F(RendererVisibility, FollowsTheCameraFrustum) {
    struct Case {
        const char* what;
        Vector3 position;
        int layer;
        Vector3 extents;
        bool visible;
    };
    // 60 degrees vertical on 16:9: at depth 10 the view reaches y = +-5.77 and x = +-10.26.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, 0, {0, 0, 0}, true},
        {"inside the top edge", {0, 5.6f, 10}, 0, {0, 0, 0}, true},
        {"above the top edge", {0, 6, 10}, 0, {0, 0, 0}, false},
        {"inside the right edge", {10.1f, 0, 10}, 0, {0, 0, 0}, true},
        {"beyond the right edge", {10.5f, 0, 10}, 0, {0, 0, 0}, false},
        {"beyond the right edge, reaching in", {11, 0, 10}, 0, {1, 1, 1}, true},
        {"nearer than the near plane", {0, 0, 0.1f}, 0, {0, 0, 0}, false},
        {"beyond the far plane", {0, 0, 1001}, 0, {0, 0, 0}, false},
        {"beyond its layer's cull distance", {0, 0, 60}, 8, {0, 0, 0}, false},
        {"within its layer's cull distance", {0, 0, 40}, 8, {0, 0, 0}, true},
        {"on a layer the camera does not draw", {0, 0, 10}, 5, {0, 0, 0}, false},
    };
    // One distance per layer. The cases on layer 0 are visible at depth 10 with an entry of 0, so
    // zero means no special limit, not a limit of zero.
    std::vector<float> cull(32, 0.f);
    cull[8] = 50;
    camera->layerCullDistances(cull);
    // Clears bit 5 alone. The layer 5 case stands at a spot that is visible on layer 0, so the
    // mask is what hides it.
    camera->cullingMask = ~(1 << 5);
    // The same object serves all cases, so each one sets position, layer and extents anew and
    // nothing carries over from the case before.
    for (const Case& c : cases) {
        Place(c.position);
        animal->layer(c.layer);
        renderer->boundsExtents = c.extents;
        world.Step();
        EXPECT_EQ(renderer->isVisible(), c.visible) << c.what;
    }
}

TEST_F(RendererVisibility, DisablingTheRendererReportsItInvisible) {
    Place({0, 0, 10});
    world.Step();
    // The report comes from this call itself: the checks below run before another frame. The later
    // frames must not report the same change again.
    renderer->SetEnabled(false);
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(probe->becameInvisible, 1);
    world.StepFrames(2);
    EXPECT_EQ(probe->becameInvisible, 1);
    renderer->SetEnabled(true);
    world.Step();
    EXPECT_EQ(probe->becameVisible, 2);
}

TEST_F(RendererVisibility, TestsCanForceIt) {
    Place({0, 0, -10});   // the camera does not see it
    // Forcing also reports immediately, and since the value then stays put, the three frames after
    // it add no further report.
    renderer->SetVisibleForTests(true);
    EXPECT_TRUE(renderer->isVisible()) << "reported at once";
    EXPECT_EQ(probe->becameVisible, 1);
    world.StepFrames(3);
    EXPECT_TRUE(renderer->isVisible()) << "the frame pass keeps the forced value";
    EXPECT_EQ(probe->becameVisible, 1);
    // An empty value removes the override and hands the decision back to the camera, which finds
    // the deer behind it on the next frame.
    renderer->SetVisibleForTests(std::nullopt);
    world.Step();
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(probe->becameInvisible, 1);

    PresentSystem::Get().ForceAllVisible(true);
    world.Step();
    EXPECT_TRUE(renderer->isVisible());
    // Order of precedence: the renderer's own override comes first, then the global one, then the
    // camera.
    renderer->SetVisibleForTests(false);   // its own override wins
    world.Step();
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(probe->becameVisible, 2);
    EXPECT_EQ(probe->becameInvisible, 2);
}

TEST_F(RendererVisibility, AHandlerMayDisableARendererNotYetReported) {
    auto& second = GameObject::Create("boar");
    // At x = 1 and depth 10 the boar is well inside the view, so its handler runs in the first
    // frame, before the deer is checked.
    second.transform().position({1, 0, 10});
    second.AddComponent<MeshRenderer>();
    second.AddComponent<SwitchesOff>().other = renderer;
    renderer->SetEnabled(false);   // re-enabled, the deer's renderer is checked after the boar's
    renderer->SetEnabled(true);
    Place({0, 0, 10});
    // The deer stands in full view, so it stays unreported just because the boar's handler
    // disabled it during the pass. The second frame confirms that it is not picked up late.
    world.StepFrames(2);
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(probe->becameVisible, 0) << "switched off before its turn came";
}

// Switches a herd member off and a newcomer on when its own object comes into view.
class Reshuffles : public Component {
    ENGINE_TYPE(Reshuffles, Component)
public:
    // Both pointers must be set before the first frame that shows this object.
    Renderer* off = nullptr;
    Renderer* on = nullptr;

protected:
    void OnBecameVisible() override {
        off->SetEnabled(false);
        on->SetEnabled(true);
    }
};

// Changes the set of enabled renderers before and during a pass, then checks that no renderer is
// skipped or reported twice. Because the herd stays in view throughout, visibility depends on the
// enabled state alone.
TEST_F(RendererVisibility, AHerdSwitchedOnAndOffInAnyOrderIsReportedOncePerChange) {
    std::vector<Renderer*> herd;
    std::vector<VisibilityProbe*> probes;
    for (int i = 0; i < 40; ++i) {
        auto& go = GameObject::Create("deer " + std::to_string(i));
        // Gives x from -4 to 3 and depth from 10 to 14, for example deer 17 at x = -3 and depth
        // 12, all inside the frustum.
        go.transform().position({static_cast<float>(i % 8) - 4, 0, 10.f + static_cast<float>(i / 8)});
        herd.push_back(&go.AddComponent<MeshRenderer>());
        probes.push_back(&go.AddComponent<VisibilityProbe>());
    }
    // The mixed order matters: removals from the front, middle and end (0, 21, 39) leave the
    // remaining renderers to be kept track of correctly.
    for (int i : {3, 17, 4, 39, 0, 21, 22, 9}) herd[static_cast<size_t>(i)]->SetEnabled(false);
    auto& leader = herd[1]->gameObject().AddComponent<Reshuffles>();
    // Deer 30 is still waiting for its turn when the leader switches it off, so it must end up
    // with no visible report.
    leader.off = herd[30];
    leader.on = herd[3];   // joins during the pass: reported on the next frame
    world.Step();
    // The second step is for deer 3, which was enabled during the first.
    world.Step();
    for (size_t i = 0; i < herd.size(); ++i) {
        // Deer 3 is missing from this list because the leader turned it on; deer 30 is in it
        // because the leader turned it off.
        const bool off = i == 17 || i == 4 || i == 39 || i == 0 || i == 21 || i == 22 || i == 9 || i == 30;
        EXPECT_EQ(herd[i]->isVisible(), !off) << "deer " << i;
        EXPECT_EQ(probes[i]->becameVisible, off ? 0 : 1) << "deer " << i;
    }
    for (Renderer* r : herd) r->SetEnabled(!r->enabled());   // every slot changes hands
    world.Step();
    for (size_t i = 0; i < herd.size(); ++i) EXPECT_EQ(herd[i]->isVisible(), herd[i]->enabled()) << i;
    // Deer 30 is seen for the first time after the flip. Deer 1, seen before, is now disabled and
    // has exactly one invisible report.
    EXPECT_EQ(probes[30]->becameVisible, 1);
    EXPECT_EQ(probes[1]->becameInvisible, 1);
}

}  // namespace

// Objects that come and go (respawned animals) take their renderers' material copies with them,
// and the copies of the others stay as they were.
TEST(RendererCopies, GoWithTheirRenderer) {
    test::World world;
    Material* shared = Material::Create("Hide");
    // Asking for material() is what creates the kept copy; assigning the shared material alone
    // would not add to the count.
    auto make = [&](const char* name) {
        auto& r = GameObject::Create(name).AddComponent<MeshRenderer>();
        r.sharedMaterial(shared);
        r.material()->SetFloat("_Wet", 1);
        return &r;
    };
    // Counts are compared with this starting value, so copies that already exist do not matter.
    const size_t before = PresentSystem::Get().KeptMaterials();
    MeshRenderer* first = make("first");
    MeshRenderer* second = make("second");
    Ref<Material> kept(second->material());
    EXPECT_EQ(PresentSystem::Get().KeptMaterials(), before + 2);
    Destroy(&first->gameObject());
    // Counted after a frame, to give the destruction time to take effect.
    world.StepFrames(1);
    EXPECT_EQ(PresentSystem::Get().KeptMaterials(), before + 1);
    ASSERT_TRUE(kept.Get());
    // Removing the first renderer's copy must leave the second with the same object, still holding
    // its value.
    EXPECT_EQ(second->material(), kept.Get());
    EXPECT_FLOAT_EQ(kept->GetFloat("_Wet"), 1);
    // A hundred renderers come and go within one frame; the count has to return to the single
    // survivor's copy.
    for (int i = 0; i < 100; ++i) Destroy(&make("again")->gameObject());
    world.StepFrames(1);
    EXPECT_EQ(PresentSystem::Get().KeptMaterials(), before + 1);
}
