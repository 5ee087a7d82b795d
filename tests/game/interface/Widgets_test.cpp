/*
 * Runs interface widgets in a small UI world and checks what they show, report and store. Widgets
 * are mostly built inactive, given their settings, switched on and then stepped through frames, so
 * the settings are there from the first active moment. Touches are queued with a time and a screen
 * position before the frames that deliver them. The middle of the screen is (960, 540), so a
 * widget at offset (x, y) is touched at (960 + x, 540 + y).
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/interface/themes/ColorableGraphic.h"
#include "game/interface/widgets/RandomImage.h"
#include "game/interface/widgets/RatingBar.h"
#include "game/interface/widgets/SliderFillGradient.h"
#include "game/interface/widgets/SliderText.h"
#include "game/interface/widgets/SliderTimer.h"
#include "game/interface/widgets/ToggleGroupSelection.h"
#include "game/interface/widgets/VirtualJoistick.h"
#include "tests/support/UiWorld.h"

using namespace engine;

namespace {

struct Timer {
    hunt::SliderTimer* timer;
    ui::Slider* slider;
    ui::Text* text;
};

// Leaves the object inactive: StartTimer has to switch it on. The text is assigned but the slider
// is not, so the timer must find it among its children. The returned pointers are good as long as
// the world lives.
Timer MakeTimer(test::UiWorld& world, float seconds, bool inverseTimer) {
    auto& go = world.Rect("Timer", {0, 0}, {200, 20}, nullptr, false);
    auto& timer = go.AddComponent<hunt::SliderTimer>();
    timer.seconds = seconds;
    timer.inverseTimer = inverseTimer;
    auto& slider = world.Rect("Bar", {0, 0}, {200, 20}, &go).AddComponent<ui::Slider>();
    auto& text = world.Rect("Time", {0, 0}, {50, 20}, &go).AddComponent<ui::Text>();
    timer.timerText = &text;
    return {&timer, &slider, &text};
}

TEST(SliderTimer, CountsOnScaledTimeAndFinishesOncePastItsLength) {
    test::UiWorld world;
    Timer t = MakeTimer(world, 75, true);
    int finished = 0;
    t.timer->onFinished.AddListener([&] { ++finished; });
    t.timer->StartTimer();
    // Half a second in, 74.5 s remain, and the seconds are cut, not rounded: 01:14. The bar shows
    // elapsed time, 0.5 / 75, although the text counts down.
    world.StepFrames(2, 0.25);
    EXPECT_EQ(t.text->text, "01:14");
    EXPECT_NEAR(t.slider->value(), 0.5f / 75, 1e-5f);

    Time::timeScale(0);
    world.StepFrames(50);
    EXPECT_EQ(t.text->text, "01:14");
    Time::timeScale(1);

    t.timer->StartTimer(80);   // running already: a new length, no restart
    EXPECT_NEAR(t.timer->Timer(), 0.5f, 1e-4f);
    // 316 steps of 0.25 s add 79 s to the 0.5 already counted, and the 0.5 s left shows as 00:00
    // while the timer still runs. Quarter seconds are exact in binary, so the sum can land on 80
    // itself and show that finishing needs more than the length.
    world.StepFrames(316, 0.25);   // 79.5 s in
    EXPECT_EQ(t.text->text, "00:00");
    EXPECT_EQ(finished, 0);
    world.Step(0.25);   // 79.75
    world.Step(0.25);   // 80: not past it yet
    EXPECT_EQ(finished, 0);
    world.Step(0.25);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(t.timer->gameObject().activeSelf());

    t.timer->StartTimer(55);   // starts over from 0
    // inverse flips the bar and inverseTimer the text, independently: after 0.5 s of 55 the bar
    // stands at 1 - 0.5 / 55 and the text at 00:54.
    t.timer->inverse = true;
    world.StepFrames(2, 0.25);
    EXPECT_EQ(t.text->text, "00:54");
    EXPECT_NEAR(t.slider->value(), 1 - 0.5f / 55, 1e-5f);
    // Stopping resets the count without raising onFinished, so the total stays at 1.
    t.timer->StopTimer();
    EXPECT_EQ(t.timer->Timer(), 0);
    EXPECT_EQ(finished, 1);

    t.timer->inverseTimer = false;
    t.timer->StartTimer(0);   // no length: done on its first frame
    world.Step();
    EXPECT_EQ(finished, 2);

    t.timer->inverseTimer = true;
    t.timer->StartTimer(-5);   // a negative length shows no negative time
    world.Step();
    EXPECT_EQ(t.text->text, "00:00");
    EXPECT_EQ(finished, 3);
}

TEST(SliderText, WritesTheValueItsWayWithADecimalPoint) {
    struct Case {
        hunt::SliderText::SliderTextType type;
        bool integerOnly;
        const char* format;
        float value;
        const char* shown;
        float minValue;
        float maxValue = 10;
    };
    using Type = hunt::SliderText::SliderTextType;
    // In the first two rows 4.567 of 10 is 45.67 percent: integerOnly cuts it to 45, while the
    // one-decimal format rounds it to 45.7. With a least value of 2, 6 of 10 is still 60 percent,
    // not the 50 percent it would be of the range.
    const Case cases[] = {
        {Type::PERCENT, true, "{0}%", 4.567f, "45%", 0},
        {Type::PERCENT, false, "{0:0.0}", 4.567f, "45.7", 0},
        {Type::PERCENT, true, "{0}%", 6, "60%", 2},   // the share is of the maximum, whatever the least value
        {Type::PERCENT, true, "{0}%", 0, "0%", -5, 0},   // no maximum: empty, no division by it
        {Type::PERCENT, true, "{0}%", -5, "0%", -10, -2},
        {Type::SHOW_WITH_MAX, true, "{0}/{1}", 7.9f, "7/10", 0},
        {Type::SHOW_VALUE_ONLY, false, "{0}", 2.5f, "2.5", 0},
        {Type::NONE, false, "{0}", 2.5f, "untouched", 0},
    };
    // Going from red to green makes the green channel equal to the position on the gradient, so
    // one number, 0.4567 for the first row, checks the colour.
    engine::Gradient redToGreen;
    redToGreen.colorKeys = {{{1, 0, 0, 1}, 0}, {{0, 1, 0, 1}, 1}};
    for (const Case& c : cases) {
        test::UiWorld world;
        auto& slider = world.Rect("Bar", {0, 0}, {10, 10}).AddComponent<ui::Slider>();
        slider.minValue = c.minValue;
        slider.maxValue = c.maxValue;
        slider.value(c.value);
        // Neither the fill nor the label is told about the slider; both are its children and have
        // to find it themselves.
        auto& fillObject = world.Rect("Fill", {0, 0}, {10, 10}, &slider.gameObject(), false);
        fillObject.AddComponent<ui::Image>();
        fillObject.AddComponent<hunt::SliderFillGradient>().gradient = redToGreen;
        fillObject.SetActive(true);
        auto& go = world.Rect("Label", {0, 0}, {10, 10}, &slider.gameObject(), false);
        auto& text = go.AddComponent<ui::Text>();
        text.text = "untouched";
        auto& label = go.AddComponent<hunt::SliderText>();
        label.type = c.type;
        label.integerOnly = c.integerOnly;
        label.format = c.format;
        label.gradient = redToGreen;
        go.SetActive(true);
        world.Step();
        EXPECT_EQ(text.text, c.shown) << c.format;
        // A maximum of 0 or less gives a share of 0. The colour is checked for NONE too, where the
        // words stay untouched but are still tinted, at 0.25.
        const float f = c.maxValue > 0 ? c.value / c.maxValue : 0;
        EXPECT_NEAR(fillObject.GetComponent<ui::Image>()->color.g, f, 1e-5) << "the fill's colour at value / maximum";
        EXPECT_NEAR(text.color.g, f, 1e-5) << "the text's colour too";
    }
}

TEST(RatingBar, TappingAStarLightsItAndThoseBeforeItAndEnablingClearsThem) {
    test::UiWorld world;
    auto& go = world.Rect("Stars", {0, 0}, {500, 100}, nullptr, false);
    auto& bar = go.AddComponent<hunt::RatingBar>();
    std::vector<ui::Toggle*> stars;
    for (int i = 0; i < 5; ++i) {
        auto& star = world.Widget<ui::Toggle>("Star" + std::to_string(i), {-200.f + i * 100, 0}, {80, 80}, &go);
        star.SetIsOnWithoutNotify(i < 3);   // left on from an earlier use
        stars.push_back(&star);
    }
    std::vector<int> told;
    bar.onRatingChanged.AddListener([&](int r) { told.push_back(r); });
    go.SetActive(true);
    // Enabling clears three lit stars but reports a single 0, so the changes the bar makes to its
    // own stars are not told one by one.
    EXPECT_EQ(told, (std::vector<int>{0}));
    for (auto* s : stars) EXPECT_FALSE(s->isOn());

    auto lit = [&] {
        int n = 0;
        for (auto* s : stars) n += s->isOn() ? 1 : 0;
        return n;
    };
    // Star i sits at -200 + 100 * i, which puts the third in the middle of the screen. A second
    // tap would switch a plain toggle off; here the rating holds and 3 is reported again.
    world.Tap({960 + 0, 540}, 0.01);     // the third star
    world.Tap({960 + 0, 540}, 0.07);     // again: the rating stays
    world.Tap({960 - 200, 540}, 0.13);   // the first
    world.StepFrames(10);
    EXPECT_EQ(told, (std::vector<int>{0, 3, 3, 1}));
    EXPECT_EQ(lit(), 1);
    bar.CleanRating();
    EXPECT_EQ(told.back(), 0);
    EXPECT_EQ(lit(), 0);
}

TEST(RandomImage, NeverShowsTheSamePictureTwiceInARow) {
    test::UiWorld world;
    auto& go = world.Rect("Picture", {0, 0}, {10, 10}, nullptr, false);
    auto& image = go.AddComponent<ui::Image>();
    auto& random = go.AddComponent<hunt::RandomImage>();
    std::vector<ui::Sprite> sprites(2);
    random.images = {&sprites[0], &sprites[1]};
    // With the source always giving 0, the widget must step off the current index on its own: it
    // goes to 1 on activation and back to 0 on refresh.
    world.random.SetFallback(0);   // a source stuck on the current picture
    go.SetActive(true);
    world.Step();
    EXPECT_EQ(random.CurrentIndex(), 1);
    EXPECT_EQ(image.sprite.Get(), &sprites[1]);
    random.RefreshImage();
    EXPECT_EQ(random.CurrentIndex(), 0);

    // With a single picture there is no other to move to, so a refresh has to settle for a repeat
    // and return.
    random.images = {&sprites[1]};
    random.RefreshImage();
    random.RefreshImage();
    EXPECT_EQ(image.sprite.Get(), &sprites[1]);
}

TEST(ToggleGroupSelection, TheChoiceSurvivesAReloadOfTheStore) {
    // The process id in the name keeps parallel runs from sharing a store, and a leftover file is
    // removed so that the first world starts from an empty one.
    const auto file = std::filesystem::temp_directory_path() / ("hunt_toggles_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(file);
    auto build = [](test::UiWorld& world, std::vector<ui::Toggle*>& toggles) -> hunt::ToggleGroupSelection& {
        auto& go = world.Rect("Controls", {0, 0}, {300, 100}, nullptr, false);
        auto& group = go.AddComponent<ui::ToggleGroup>();
        auto& selection = go.AddComponent<hunt::ToggleGroupSelection>();
        selection.prefsTag = "ControlSelected";
        for (int i = 0; i < 3; ++i) {
            auto& t = world.Widget<ui::Toggle>("Mode" + std::to_string(i), {-100.f + 100 * i, 0}, {80, 80}, &go);
            t.group(&group);
            toggles.push_back(&t);
        }
        go.SetActive(true);
        return selection;
    };
    {
        test::UiWorld world;
        Prefs::SetCurrent(Prefs::Open(file));
        Prefs::Current().SetInt("ControlSelected", 7);   // beyond the toggles: the last one
        std::vector<ui::Toggle*> toggles;
        auto& selection = build(world, toggles);
        world.Step();
        EXPECT_TRUE(toggles[2]->isOn());
        EXPECT_FALSE(toggles[0]->isOn());
        world.Tap({960 - 100, 540}, 0.05);
        world.StepFrames(4);
        ASSERT_TRUE(toggles[0]->isOn());
        selection.gameObject().SetActive(false);   // stores the choice
    }
    {
        test::UiWorld world;
        Prefs::SetCurrent(Prefs::Open(file));
        std::vector<ui::Toggle*> toggles;
        build(world, toggles);
        world.Step();
        // The store began with 7, which selects the last toggle, so finding the first one on means
        // that the tap was saved and read back.
        EXPECT_TRUE(toggles[0]->isOn());
        EXPECT_FALSE(toggles[2]->isOn());
    }
    // Another store takes over before the file is deleted. The -wal and -shm files are those
    // SQLite keeps beside a database in write-ahead mode.
    Prefs::SetCurrent(Prefs::OpenInMemory());
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
}

TEST(ColorableGraphic, TakesItsColourFromTheSavedThemeOrTheFirst) {
    test::UiWorld world;   // the shipped themes: Classic, Forest, Snow
    // Builds a label that is painted on activation and returns its colour. The text begins as
    // transparent black, so getting that back means that no colour was applied.
    auto paint = [&](hunt::ColorableGraphic::GraphicType type, int style) {
        auto& go = world.Rect("Label", {0, 0}, {10, 10}, nullptr, false);
        auto& text = go.AddComponent<ui::Text>();
        text.color = {0, 0, 0, 0};
        auto& colorable = go.AddComponent<hunt::ColorableGraphic>();
        colorable.graphicType = type;
        colorable.style = style;
        go.SetActive(true);
        return text.color;
    };
    using Type = hunt::ColorableGraphic::GraphicType;
    const auto* settings = hunt::ColorableGraphicSettings::Instance();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->colorStates.size(), 3u);
    EXPECT_EQ(paint(Type::Text, 1), settings->colorStates[0].textColors[1]);

    hunt::ColorableGraphicSettings::SetCurrent(settings->colorStates[1]);
    EXPECT_EQ(Prefs::Current().GetString("user_color"), "Forest");
    EXPECT_EQ(paint(Type::Button, 0), settings->colorStates[1].buttonColors[0]);

    Prefs::Current().SetString("user_color", "Desert");   // no such theme: the current one stays
    EXPECT_EQ(hunt::ColorableGraphicSettings::Current(), &settings->colorStates[1]);
    // Current follows the stored name at the time of the call, so writing the preference is enough
    // to switch themes.
    Prefs::Current().SetString("user_color", "Snow");
    EXPECT_EQ(hunt::ColorableGraphicSettings::Current(), &settings->colorStates[2]);
    Prefs::Current().SetString("user_color", "");
    EXPECT_EQ(hunt::ColorableGraphicSettings::Current(), &settings->colorStates[0]);

    // A style beyond the list and a type outside the enum both leave the text as it was; the first
    // also logs the object's name and the number.
    EXPECT_EQ(paint(Type::Text, 9), (Color{0, 0, 0, 0}));
    EXPECT_TRUE(world.log.Contains("Label : Cannot resolve Text color number 9"));
    EXPECT_EQ(paint(static_cast<Type>(5), 0), (Color{0, 0, 0, 0}));
}

// Complements the Desert case above: there Forest was current and stayed, here no theme has been
// chosen yet, so the first one is used.
TEST(ColorableGraphicSettings, ASavedNameOfNoThemeFallsToTheFirstOnlyWhenNoneIsCurrent) {
    test::UiWorld world;
    Prefs::Current().SetString("user_color", "Desert");
    const auto* settings = hunt::ColorableGraphicSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(hunt::ColorableGraphicSettings::Current(), &settings->colorStates[0]);
}

TEST(VirtualJoistick, ReportsTheKnobsDirectionAndKeepsItOnThePad) {
    test::UiWorld world;
    auto& go = world.Rect("Stick", {-600, -200}, {200, 200}, nullptr, false);
    auto& stick = go.AddComponent<hunt::VirtualJoistick>();
    stick.joistick = go.GetComponent<ui::RectTransform>();
    stick.thumb = world.Rect("Knob", {0, 0}, {50, 50}, &go).GetComponent<ui::RectTransform>();
    std::vector<Vector3> told;
    stick.onPositionUpdate.AddListener([&](Vector3 v) { told.push_back(v); });
    go.SetActive(true);
    // The pad's offset carried over to screen coordinates. The pad is 200 wide, so its circle has
    // a radius of 100 around this point.
    const Vector2 centre{960 - 600, 540 - 200};

    world.Step();
    EXPECT_EQ(told.back(), Vec::Zero);   // idle
    world.input.TouchDown(0.03, 1, centre);
    world.Step();
    EXPECT_TRUE(stick.Pressed);
    EXPECT_EQ(told.back(), Vec::Zero);   // at the centre: no direction
    // Drags in steps of 50 out to 300, three times the radius. The reported direction has length 1
    // and the knob stops at 100, but the finger keeps its hold outside the pad.
    for (int i = 1; i <= 6; ++i) world.input.TouchMove(0.03 + 0.02 * i, 1, centre + Vector2{50.f * i, 0});
    world.StepFrames(6);
    EXPECT_TRUE(stick.Pressed);
    EXPECT_NEAR(told.back().x, 1, 1e-5f);
    EXPECT_NEAR(stick.thumb->transform().localPosition().x, 100, 1e-3f);   // on the pad's circle

    world.input.TouchUp(0.2, 1, centre + Vector2{300, 0});
    world.StepFrames(3);
    EXPECT_FALSE(stick.Pressed);
    EXPECT_EQ(told.back(), Vec::Zero);
    EXPECT_EQ(stick.thumb->transform().localPosition(), Vec::Zero);

    world.input.TouchDown(0.3, 2, centre + Vector2{300, 0});   // outside the pad: nothing
    world.StepFrames(3);
    EXPECT_FALSE(stick.Pressed);
}

}  // namespace
