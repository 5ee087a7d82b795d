/*
 * Drives the in-game panels, popups, back-button stack, pause control, fader and floating message
 * through simulated frames, then compares stage, alpha and text with values worked out from the
 * frame time. Most tests build a panel through the fixture's helper, call Show or Hide, step the
 * world and look at the stage, which runs from NONE through SHOWING, SHOWN and HIDING back to
 * NONE. Time::timeScale, the popup instances and the back-button stack are static, so a test that
 * stops time sets it back to 1 before it steps further.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/interface/messages/FloatingMessage.h"
#include "game/interface/mobile/BackButton.h"
#include "game/interface/panels/CanvasGroupFader.h"
#include "game/interface/panels/InfiniteTimedPopup.h"
#include "game/interface/panels/PauseController.h"
#include "game/interface/panels/RewardPopup.h"
#include "game/interface/panels/UIPopup.h"
#include "tests/support/LocaleWorld.h"
#include "tests/support/UiWorld.h"

using namespace engine;
using hunt::GUIGroup;
using Stage = hunt::GUIGroup::Stage;

namespace {

class PanelsTest : public ::testing::Test {
protected:
    // The object is made inactive, so fields set on the returned panel are in place before it
    // first wakes; Show is what activates it. The CanvasGroup goes on before the panel component,
    // because the fade is read through Group(). The reference belongs to an object in the world,
    // not to the caller.
    template <class T = GUIGroup>
    T& Panel(std::string name, float fadeDuration = 0.1f, GameObject* parent = nullptr) {
        auto& go = world.Rect(std::move(name), {0, 0}, {300, 300}, parent, false);
        go.AddComponent<ui::CanvasGroup>();
        auto& panel = go.AddComponent<T>();
        panel.fadeDuration = fadeDuration;
        return panel;
    }
    float Alpha(GUIGroup& p) { return p.Group()->alpha; }

    test::UiWorld world;   // frames of 0.02 s
};

TEST_F(PanelsTest, APanelFadesInAndOutOnScaledTimeAndStandsStillWhilePaused) {
    auto& panel = Panel("Panel");
    panel.useScale = true;
    panel.Show();
    EXPECT_TRUE(panel.IsShown());
    EXPECT_EQ(panel.stage, Stage::SHOWING);
    // Three frames are 0.06 s of a 0.1 s fade, hence alpha 0.6. The scale is already at 0.8 by
    // then, so the two do not run over the same range.
    world.StepFrames(3);
    const float midway = Alpha(panel);
    EXPECT_NEAR(midway, 0.6f, 1e-4f);
    EXPECT_NEAR(panel.transform().localScale().x, 0.8f, 1e-4f);

    Time::timeScale(0);
    world.StepFrames(20);
    EXPECT_EQ(panel.stage, Stage::SHOWING);
    // Exact equality is meant: paused frames must add nothing at all, not merely very little.
    EXPECT_EQ(Alpha(panel), midway);
    Time::timeScale(1);

    world.StepFrames(5);
    EXPECT_EQ(panel.stage, Stage::SHOWN);
    EXPECT_EQ(Alpha(panel), 1);

    panel.Hide();
    world.StepFrames(3);
    EXPECT_EQ(panel.stage, Stage::HIDING);
    // A panel still counts as shown while it fades out; IsShown turns false only when the stage is
    // back at NONE.
    EXPECT_TRUE(panel.IsShown());
    world.StepFrames(5);
    EXPECT_EQ(panel.stage, Stage::NONE);
    EXPECT_FALSE(panel.IsShown());
    EXPECT_EQ(Alpha(panel), 0);
}

TEST_F(PanelsTest, ShowDuringAFadeOutTurnsBackFromWhereTheFadeStands) {
    auto& panel = Panel("Panel");
    panel.Show();
    world.StepFrames(8);
    panel.Hide();
    world.StepFrames(2);
    const float before = Alpha(panel);
    // Guards the setup: if the fade-out had not begun, alpha would still be 1 and the checks below
    // would prove nothing about turning back.
    ASSERT_LT(before, 1);

    panel.Show();
    EXPECT_EQ(panel.stage, Stage::SHOWING);
    EXPECT_EQ(Alpha(panel), before);   // no jump
    world.StepFrames(1);
    EXPECT_GT(Alpha(panel), before);
    world.StepFrames(8);
    EXPECT_EQ(panel.stage, Stage::SHOWN);
    EXPECT_TRUE(panel.IsShown());

    // SetVisible(true) turns a fading panel back too.
    panel.Hide();
    world.StepFrames(1);
    panel.SetVisible(true);
    EXPECT_EQ(panel.stage, Stage::SHOWING);
}

TEST_F(PanelsTest, WithoutAFadeOrWithAFadeTimeOfZeroShowingAndHidingAreImmediate) {
    // Each pass tests one way to skip the fade: first the flag off with a duration of 0.1 s, then
    // the flag on with a duration of 0. No frame is stepped, so both changes must finish inside
    // the call itself.
    for (bool fade : {false, true}) {
        auto& panel = Panel("Panel", fade ? 0.f : 0.1f);
        panel.fade = fade;
        panel.Show();
        EXPECT_EQ(panel.stage, Stage::SHOWN) << fade;
        EXPECT_EQ(Alpha(panel), 1) << fade;
        panel.Hide();
        EXPECT_EQ(panel.stage, Stage::NONE) << fade;
        EXPECT_FALSE(panel.IsShown()) << fade;
        EXPECT_EQ(Alpha(panel), 0) << fade;
    }
}

TEST_F(PanelsTest, HideOnAnInactivePanelWaitsAndEnablingStartsItOver) {
    auto& panel = Panel("Panel");
    // The panel has never been active, so the hide cannot run its course: the stage stays at
    // HIDING however many frames pass. Enabling must drop that stale stage, or the panel would
    // wake up already on its way out.
    panel.Hide();
    EXPECT_EQ(panel.stage, Stage::HIDING);
    world.StepFrames(10);
    EXPECT_FALSE(panel.IsShown());
    panel.gameObject().SetActive(true);
    EXPECT_EQ(panel.stage, Stage::NONE);
}

TEST_F(PanelsTest, ADelayedShowRunsOnScaledTimeEvenForAHiddenPanel) {
    auto& panel = Panel("Panel");
    // The delay has to count although the panel's own object is inactive. 0.1 s is five frames:
    // the twenty paused ones count for nothing, four more are too few, and after seven the panel
    // is up but still inside its own fade of five frames.
    panel.Show(0.1f);
    Time::timeScale(0);
    world.StepFrames(20);
    EXPECT_FALSE(panel.IsShown());
    Time::timeScale(1);
    world.StepFrames(4);
    EXPECT_FALSE(panel.IsShown());
    world.StepFrames(3);
    EXPECT_TRUE(panel.IsShown());
    EXPECT_EQ(panel.stage, Stage::SHOWING);
}

TEST_F(PanelsTest, ATimedPopupStaysShownForItsDurationThenHidesAndStandsStillWhilePaused) {
    auto& popup = Panel<hunt::TimedPopup>("Popup");
    popup.durationSeconds = 0.2f;
    popup.Show();
    // Seven frames cover the fade of five, so the popup has just begun its 0.2 s, or ten frames,
    // of being shown. It is still up after 16 running frames and on its way out after 19; the
    // hundred paused ones do not count.
    world.StepFrames(7);
    ASSERT_EQ(popup.stage, Stage::SHOWN);
    Time::timeScale(0);
    world.StepFrames(100);
    EXPECT_EQ(popup.stage, Stage::SHOWN);
    Time::timeScale(1);
    world.StepFrames(9);
    EXPECT_EQ(popup.stage, Stage::SHOWN);   // at least its duration
    world.StepFrames(3);
    EXPECT_EQ(popup.stage, Stage::HIDING);
    world.StepFrames(8);
    EXPECT_FALSE(popup.IsShown());
}

// The fade time is 0, so the popup is SHOWN as soon as Show returns and the loop counts from the
// first frame. The counts match a wait that lasts while elapsed <= duration, plus one frame: at
// 0.02 s a frame, 0 passes one check, 0.03 passes two (0 and 0.02), and NaN passes none because it
// compares false with everything.
TEST_F(PanelsTest, APopupOfNoDurationStaysForTwoFramesAndOneOfNoNumberStillHides) {
    struct Case {
        float duration;
        int shownFrames;
    };
    for (const Case c : {Case{0, 2}, Case{NAN, 1}, Case{0.03f, 3}}) {
        auto& popup = Panel<hunt::TimedPopup>("Popup", 0);
        popup.durationSeconds = c.duration;
        popup.Show();
        int shown = 0;
        for (int frame = 0; frame < 10; ++frame) {
            if (popup.stage == Stage::SHOWN) ++shown;
            world.Step();
        }
        EXPECT_EQ(shown, c.shownFrames) << c.duration;
        EXPECT_FALSE(popup.IsShown()) << c.duration;
        Destroy(&popup.gameObject());
        world.Step();
    }
}

TEST_F(PanelsTest, AnInfiniteTimedPopupStartsAgainEachTimeItHasHidden) {
    auto& popup = Panel<hunt::InfiniteTimedPopup>("Popup");
    popup.durationSeconds = 0.1f;
    int restarts = 0;
    popup.onPopupRestart.AddListener([&] { ++restarts; });
    popup.Show();
    // One round is 0.1 s each of fading in, standing and fading out, so 1.2 s has room for about
    // three rounds once the frames lost at stage changes are counted. Two restarts is a bound that
    // does not depend on those frames.
    world.StepFrames(60);
    EXPECT_GE(restarts, 2);
    EXPECT_TRUE(popup.IsShown());
}

TEST_F(PanelsTest, AMessageShownWhileThePopupFadesOutIsSeen) {
    // The popup sits under the root and is inactive when UIPopup is added, and UIPopup must still
    // find it by itself: timedPopup() is checked before any field is set.
    auto& root = world.Rect("Popups", {0, 0}, {10, 10});
    auto& popup = Panel<hunt::TimedPopup>("Message", 0.1f, &root);
    popup.autoShow = true;
    auto& title = world.Rect("Title", {0, 0}, {10, 10}, &popup.gameObject()).AddComponent<ui::Text>();
    auto& body = world.Rect("Body", {0, 0}, {10, 10}, &popup.gameObject()).AddComponent<ui::Text>();
    EXPECT_EQ(hunt::UIPopup::Instance(), nullptr);
    hunt::UIPopup::ShowPopup("lost", "nobody listens", false, 1, 0.1f);   // no popup yet: nothing

    auto& ui = root.AddComponent<hunt::UIPopup>();
    ASSERT_EQ(hunt::UIPopup::Instance(), &ui);
    ASSERT_EQ(ui.timedPopup(), &popup);
    ui.popupTransform = popup.gameObject().GetComponent<ui::RectTransform>();
    ui.title = &title;
    ui.message = &body;

    hunt::UIPopup::ShowPopup("Trunk", "The trunk is full", false, 0.1f, 0.1f);
    EXPECT_EQ(popup.stage, Stage::SHOWING);
    world.StepFrames(20);
    // The second message has to arrive in the middle of a fade-out, or the case in question is not
    // reached. It must replace the text and turn the popup back, not be lost when the running hide
    // ends.
    ASSERT_EQ(popup.stage, Stage::HIDING);

    hunt::UIPopup::ShowPopup("Trunk", "Still full", false, 0.5f, 0.1f);
    EXPECT_EQ(body.text, "Still full");
    EXPECT_EQ(popup.stage, Stage::SHOWING);
    world.StepFrames(20);
    EXPECT_EQ(popup.stage, Stage::SHOWN);
    EXPECT_TRUE(popup.IsShown());
}

// The third argument decides how the strings are read: true makes them keys for the language
// manager, which therefore has to exist first, while false, as in the test above, writes them
// unchanged. No timed popup is set up here, and the texts are still filled in.
TEST(UIPopup, LocalisedTitlesAndMessagesComeFromTheLanguageManager) {
    test::LocaleWorld world;
    world.Manager();
    auto& root = engine::GameObject::Create("Popup");
    auto& title = engine::GameObject::Create("Title", &root.transform()).AddComponent<ui::Text>();
    auto& body = engine::GameObject::Create("Body", &root.transform()).AddComponent<ui::Text>();
    auto& ui = root.AddComponent<hunt::UIPopup>();
    ui.title = &title;
    ui.message = &body;
    hunt::UIPopup::ShowPopup("greeting", "hello_world", true, 1, 1);
    EXPECT_EQ(title.text, "Hello");
    EXPECT_EQ(body.text, "Hello, world!");
}

TEST_F(PanelsTest, RewardPopupShowsMoneyWithItsSign) {
    auto& popup = Panel<hunt::TimedPopup>("Reward");
    popup.gameObject().SetActive(true);
    auto& text = world.Rect("Amount", {0, 0}, {10, 10}).AddComponent<ui::Text>();
    // The holder stays inactive until ui and text are set, since RewardPopup hides its popup and
    // registers itself as the instance when it wakes.
    auto& holder = world.Rect("Holder", {0, 0}, {10, 10}, nullptr, false);
    auto& reward = holder.AddComponent<hunt::RewardPopup>();
    reward.ui = &popup;
    reward.text = &text;
    holder.SetActive(true);
    EXPECT_FALSE(popup.IsShown());   // hidden when made
    EXPECT_EQ(hunt::RewardPopup::Instance(), &reward);

    struct Case {
        int money;
        const char* shown;
    };
    // Only amounts above zero take the plus sign, so 0 falls on the minus side.
    for (auto c : {Case{1, "+ 1"}, Case{1500, "+ 1500"}, Case{0, "- 0"}, Case{-5, "- -5"}}) {
        reward.Show(c.money);
        EXPECT_EQ(text.text, c.shown);
    }
    EXPECT_TRUE(popup.IsShown());
}

TEST_F(PanelsTest, OneBackKeyReleaseClosesOnlyTheTopOfThreeStackedPanels) {
    hunt::BackButton::IsActive = true;
    std::vector<GUIGroup*> panels;
    std::vector<std::string> closed;
    for (std::string name : {"Menu", "Shop", "Confirm"}) {
        // A fade time of 0 matters here: Hide then finishes within the click, and the back button
        // leaves the stack while the key release is still being handled. That same release must
        // not go on to the button that has just become the top.
        auto& panel = Panel(name, 0.f);
        panel.Show();
        auto& close = world.Widget<ui::Button>(name + "Close", {0, 0}, {20, 20}, &panel.gameObject());
        close.gameObject().AddComponent<hunt::BackButton>();
        // The name is captured by copy because the loop variable ends with the pass; panel refers
        // to a component that lives on in the world.
        close.onClick.AddListener([&closed, &panel, name] {
            closed.push_back(name);
            panel.Hide();   // takes its back button off the stack at once
        });
        panels.push_back(&panel);
    }
    ASSERT_EQ(hunt::BackButton::backButtons.size(), 3u);

    world.input.KeyPress(0.01, KeyCode::Escape);
    world.StepFrames(4);
    EXPECT_EQ(closed, (std::vector<std::string>{"Confirm"}));
    EXPECT_EQ(hunt::BackButton::backButtons.size(), 2u);

    hunt::BackButton::IsActive = false;
    world.input.KeyPress(0.1, KeyCode::Escape);
    world.StepFrames(4);
    EXPECT_EQ(closed.size(), 1u);

    hunt::BackButton::IsActive = true;
    // Key times count from the start of the world. Eight frames have brought it to 0.16 s and ten
    // more reach 0.36 s, so both presses fall inside and each closes one panel, from the top down.
    world.input.KeyPress(0.2, KeyCode::Escape);
    world.input.KeyPress(0.3, KeyCode::Escape);
    world.StepFrames(10);
    EXPECT_EQ(closed, (std::vector<std::string>{"Confirm", "Shop", "Menu"}));
    EXPECT_TRUE(hunt::BackButton::backButtons.empty());
}

// Both changes are visible straight after the call, without a frame in between, which matters
// because a scaled clock at 0 could not carry a delayed resume.
TEST(PauseController, PausingStopsTimeAndResumingStartsIt) {
    test::UiWorld world;
    auto& pause = engine::GameObject::Create("Pause").AddComponent<hunt::PauseController>();
    pause.SetPause(true);
    EXPECT_EQ(Time::timeScale(), 0);
    pause.SetPause(false);
    EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace

namespace {

TEST_F(PanelsTest, AFaderFadesItsGroupInOnScaledTimeEachTimeItIsEnabled) {
    auto& go = world.Rect("Splash", {0, 0}, {10, 10}, nullptr, false);
    auto& group = go.AddComponent<ui::CanvasGroup>();
    go.AddComponent<hunt::CanvasGroupFader>().fadeDuration = 0.2f;
    go.SetActive(true);
    EXPECT_EQ(group.alpha, 0);
    // Six of the ten frames in 0.2 s put alpha near 0.6; the wide bounds leave the first frame's
    // share open.
    world.StepFrames(6);
    EXPECT_GT(group.alpha, 0.3f);
    EXPECT_LT(group.alpha, 1);
    const float paused = group.alpha;
    Time::timeScale(0);
    world.StepFrames(10);
    EXPECT_EQ(group.alpha, paused);
    Time::timeScale(1);
    world.StepFrames(10);
    EXPECT_EQ(group.alpha, 1);
    // Switching the object off and on starts the fade again from 0, even though the last one had
    // finished.
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(group.alpha, 0);
}

TEST_F(PanelsTest, AFloatingMessageDriftsFadesAndRemovesItself) {
    auto& go = world.Rect("Plus", {30, 30}, {10, 10}, nullptr, false);
    auto& message = go.AddComponent<hunt::FloatingMessage>();
    message.direction = hunt::FloatingMessage::Direction::UP;
    message.maxLifeTime = 0.4f;
    go.SetActive(true);
    // Progress goes with the square of the time: 0.5 * 0.5 = 0.25, so alpha has dropped to 0.75.
    // The CanvasGroup was not added here; the message provides its own.
    world.StepFrames(10);   // half its life: a quarter of the way
    EXPECT_NEAR(go.transform().localPosition().y, 25, 1.5f);
    EXPECT_NEAR(go.GetComponent<ui::CanvasGroup>()->alpha, 0.75f, 0.05f);
    // 22 frames are 0.44 s, past the 0.4 s of its life, so the object must be gone from the
    // canvas.
    world.StepFrames(12);
    EXPECT_EQ(world.canvasObject.transform().Find("Plus"), nullptr);
}

}  // namespace
