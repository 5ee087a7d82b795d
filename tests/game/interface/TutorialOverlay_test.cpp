/*
 * Exercises the tutorial overlay, a fading layer on which a copy of the highlighted button is
 * placed for the player to press. Pressing the copy completes the current stage, which moves the
 * tutorial on or ends it and hides the overlay. Both a tutorial made of stage objects and the
 * garage controller with its list of stages are driven this way. The back key flag is static and
 * shared with other tests, so the fixture sets it before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Prefs.h"
#include "engine/sdk/EngineAnalytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/interface/mobile/BackButton.h"
#include "game/interface/panels/GUIGroup.h"
#include "game/interface/tutorials/TutorialBehaviour.h"
#include "game/interface/tutorials/TutorialButton.h"
#include "game/interface/tutorials/TutorialCanvas.h"
#include "game/interface/tutorials/TutorialController.h"
#include "game/interface/tutorials/TutorialStageGUI.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "tests/support/UiWorld.h"

using namespace engine;
using hunt::TutorialCanvas;

namespace {

class TutorialOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        hunt::BackButton::IsActive = true;
        engine::Prefs::Current().SetInt(hunt::AnalyticsConsent::PRIVACY_KEY, 1);   // analytics are sent once agreed
        auto& canvasObject = world.Rect("TutorialCanvas", {0, 0}, {1920, 1080});
        // The overlay is a child of the canvas and starts inactive, so it is first shown by a
        // tutorial.
        auto& overlayObject = world.Rect("Overlay", {0, 0}, {1920, 1080}, &canvasObject, false);
        overlayObject.AddComponent<ui::CanvasGroup>();
        overlay = &overlayObject.AddComponent<hunt::GUIGroup>();
        // The fade length matters to the tests: a step of 0.1 seconds stops in the middle of a
        // fade and a run of 1 second gets past its end.
        overlay->fadeDuration = 0.5f;
        canvas = &canvasObject.AddComponent<TutorialCanvas>();
        canvas->overlay = overlay;
    }
    // Restores the flag even when a test fails while a tutorial has the back key switched off.
    void TearDown() override { hunt::BackButton::IsActive = true; }

    // A garage button; with a tutorial marker on it when `marked`.
    GameObject& Button(const std::string& name, bool marked) {
        auto& go = world.Rect(name, {100, 100}, {50, 50});
        go.AddComponent<ui::Button>();
        if (marked) go.AddComponent<hunt::TutorialButton>();
        return go;
    }
    // The live copies on the overlay.
    std::vector<ui::Button*> Copies() const {
        std::vector<ui::Button*> live;
        // A destroyed object can remain in the tree until the frame ends, so the copy of a
        // finished stage is skipped here; otherwise it would be counted next to its successor.
        for (auto* b : overlay->gameObject().GetComponentsInChildren<ui::Button>(false))
            if (!b->gameObject().IsBeingDestroyed()) live.push_back(b);
        return live;
    }

    test::UiWorld world;
    sdk::RecordingEngineAnalytics analytics;
    hunt::GUIGroup* overlay = nullptr;
    TutorialCanvas* canvas = nullptr;
};

TEST_F(TutorialOverlayTest, AHidingOverlayShownAgainTurnsBack) {
    canvas->ShowTutorialUI(nullptr);
    world.RunFor(1);
    canvas->HideTutorialUI();
    // After 0.1 of the 0.5 seconds the overlay is still fading out, which is the state this test
    // needs before it shows the overlay again.
    world.Step(0.1);
    ASSERT_EQ(overlay->stage, hunt::GUIGroup::Stage::HIDING);
    canvas->ShowTutorialUI(nullptr);
    // One second is longer than the fade, so a hide that had not been turned back would be
    // finished by now and the overlay gone.
    world.RunFor(1);
    EXPECT_TRUE(overlay->IsShown());
    EXPECT_EQ(overlay->stage, hunt::GUIGroup::Stage::SHOWN);
}

TEST_F(TutorialOverlayTest, AGuiStageCompletesOnceFromItsHighlightedCopy) {
    auto& highlight = Button("Shop", true);
    int shopOpened = 0;
    highlight.GetComponent<ui::Button>()->onClick.AddListener([&] { ++shopOpened; });
    auto& popup = world.Rect("Popup", {0, 0}, {300, 200}, nullptr, false);
    auto& root = test::HuntWorld::Inactive("Tutorial");
    auto& tutorial = root.AddComponent<hunt::TutorialBehaviour>();
    // The stage is a child of the tutorial's object, which stays inactive until the stage is fully
    // wired.
    auto& stage = GameObject::Create("Point at the shop", &root.transform()).AddComponent<hunt::TutorialStageGUI>();
    stage.highlightUI = &highlight;
    stage.popupUI = &popup;
    stage.hideCanvasOnComplete = true;
    int completions = 0;
    stage.events.complete.AddListener([&] { ++completions; });
    root.SetActive(true);

    tutorial.StartTutorial();
    EXPECT_TRUE(popup.activeSelf());
    EXPECT_TRUE(overlay->IsShown());
    auto copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    // Completing the stage may destroy the copy, so it is held by a Ref that can be tested before
    // the later press.
    Ref<ui::Button> copy = copies[0];
    // The copy must lie exactly over the original, so the player presses it where the button
    // appears to be.
    EXPECT_EQ(copy->transform().position(), highlight.transform().position());
    EXPECT_TRUE(copy->Press());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_TRUE(tutorial.IsViewed());
    // The original keeps only its own listener: pressing it later re-runs nothing.
    highlight.GetComponent<ui::Button>()->Press();
    // A second press on a copy that still exists must not complete the stage again.
    if (copy) copy->Press();
    EXPECT_EQ(completions, 1);
    // The single count comes from pressing the original; the press on the copy did not run its
    // listener.
    EXPECT_EQ(shopOpened, 1);   // run-time listeners stay with the original
    // Hiding takes the length of the fade, so the overlay is checked after it has had time to
    // finish.
    world.RunFor(1);
    EXPECT_TRUE(Copies().empty());
    EXPECT_FALSE(overlay->IsShown());
}

TEST_F(TutorialOverlayTest, TheGarageTutorialMovesOneStepPerPressWithTheBackKeyOff) {
    auto& root = test::HuntWorld::Inactive("GarageTutorial");
    auto& tutorial = root.AddComponent<hunt::TutorialController>();
    tutorial.prefsTag = "garage_tutorial";
    tutorial.runOnStart = true;
    std::vector<GameObject*> explanations;
    for (int i = 0; i < 3; ++i) {
        auto& ui = world.Rect("Explain" + std::to_string(i), {0, 0}, {10, 10}, nullptr, false);
        explanations.push_back(&ui);
        hunt::TutorialController::Stage s;
        // A button that already carries the tutorial marker must still give one copy, which the
        // size check in the press loop confirms.
        s.nextStageButton = &Button("Next" + std::to_string(i), i == 1);   // the second one is also marked
        s.stageUI = &ui;
        tutorial.stages.push_back(s);
    }
    std::vector<std::string> seen;
    // Records the stage number, which explanations are visible and the back key's state in one
    // string: "1 010 no back" is the second stage with the second explanation shown.
    auto note = [&] {
        std::string shown;
        for (auto* e : explanations) shown += e->activeSelf() ? '1' : '0';
        seen.push_back(std::to_string(tutorial.currentStage) + " " + shown + (hunt::BackButton::IsActive ? " back" : " no back"));
    };
    root.SetActive(true);
    // The tutorial starts by itself because runOnStart is set; StartTutorial is not called here.
    world.Step();
    ASSERT_TRUE(tutorial.IsActive());
    note();
    EXPECT_TRUE(analytics.Names().empty());
    for (int press = 0; press < 3; ++press) {
        // The copies are fetched anew for each press, since every stage puts its own button on the
        // overlay.
        auto copies = Copies();
        ASSERT_EQ(copies.size(), 1u) << press;
        copies[0]->Press();
        // The state is noted before the world is stepped, so the press itself must have moved the
        // tutorial on.
        note();
        world.Step();
    }
    tutorial.CompleteStage();   // after the end: ignored
    note();
    // After the last press the stage number equals the number of stages, 3, no explanation is left
    // and the back key works again. The extra CompleteStage repeats that entry unchanged.
    EXPECT_EQ(seen, (std::vector<std::string>{"0 100 no back", "1 010 no back", "2 001 no back", "3 000 back",
                                              "3 000 back"}));
    // One event is sent for the whole run, at its finish; the start and the steps between send
    // none.
    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"tutorial_garage_finish"}));
    EXPECT_TRUE(tutorial.IsViewed());
    world.RunFor(1);
    EXPECT_FALSE(overlay->IsShown());
}

TEST_F(TutorialOverlayTest, TheGarageTutorialGivesTheBackKeyBackWhenLeftHalfWay) {
    auto& root = test::HuntWorld::Inactive("GarageTutorial");
    auto& tutorial = root.AddComponent<hunt::TutorialController>();
    tutorial.prefsTag = "garage_tutorial";
    // The explanation is null here, so a stage has to work with just its button.
    tutorial.stages.push_back({&Button("Next", false), nullptr});
    root.SetActive(true);
    tutorial.StartTutorial();
    EXPECT_FALSE(hunt::BackButton::IsActive);
    // The tutorial is destroyed while its first stage is waiting. The back key must come back, and
    // the tutorial must not be saved as viewed, because it was not finished.
    Destroy(&root);
    world.Step();
    EXPECT_TRUE(hunt::BackButton::IsActive);
    EXPECT_FALSE(hunt::TutorialBehaviour::IsTutorialViewed("garage_tutorial"));
}

}  // namespace
