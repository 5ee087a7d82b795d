/*
 * Checks the helpers for text distance, colours, timed routines and weighted picks. The plain
 * functions are called directly with small tables of input and expected result. The routines are
 * started on a host object and the world is stepped at sixty frames a second, after which the
 * tests look at the texts, sliders and objects and often at the number of frames used. Random
 * picks draw from a queue that the test fills first, so the order of the pushes decides the order
 * of the results.
 */
#include "game/services/Utilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/hunt/core/RoutineHost.h"
#include "tests/support/RemoteWorld.h"

namespace {

using Kelbrin::Utilities;

TEST(KelbrinUtilities, LevenshteinDistanceCountsUtf16Units) {
    struct Case {
        const char* a;
        const char* b;
        int distance;
    };
    // The escapes are UTF-8 bytes. The accented letter takes two bytes but one UTF-16 unit, so it
    // is one replacement away from "e"; the last text takes four bytes but a surrogate pair, hence
    // 2. Counting bytes would give 2 and 4. Letter case counts as a difference.
    for (auto c : {Case{"book", "back", 2}, Case{"buck", "back", 1}, Case{"kitten", "sitting", 3}, Case{"", "abc", 3},
                   Case{"abc", "", 3}, Case{"", "", 0}, Case{"Back", "back", 1}, Case{"caf\xC3\xA9", "cafe", 1},
                   Case{"\xF0\x9F\xA6\x8C", "", 2}})
        EXPECT_EQ(Utilities::LevenshteinDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
}

TEST(KelbrinUtilities, FindClosestMatchTakesTheEarliestOfTheClosest) {
    EXPECT_EQ(Utilities::FindClosestMatch("back", {"book", "buck"}), "buck");
    // Both candidates are one edit away from "aa", so the first in the list wins. An empty list
    // gives no value instead of an empty string.
    EXPECT_EQ(Utilities::FindClosestMatch("aa", {"ab", "ba"}), "ab");
    EXPECT_EQ(Utilities::FindClosestMatch("aa", {}), std::nullopt);
}

TEST(KelbrinUtilities, ColoursGoToHsvAndBack) {
    // Grey and black are here because their channels are equal: hue has no natural value there,
    // and a conversion that divides by the spread of the channels, or for black by the largest
    // one, would divide by zero.
    for (engine::Color c : {engine::Color{1, 0, 0, 1}, engine::Color{0.2f, 0.6f, 0.4f, 1}, engine::Color{0.5f, 0.1f, 0.9f, 1},
                            engine::Color{0.3f, 0.3f, 0.3f, 1}, engine::Color{0, 0, 0, 1}}) {
        float h, s, v;
        Utilities::Get_HSLA_Values_From_Color(c, h, s, v);
        EXPECT_GE(h, 0.f);
        // The hue range is half open: red must come out as 0 and not as 1, which is the same place
        // on the colour circle.
        EXPECT_LT(h, 1.f);
        test::World world;
        auto& object = engine::GameObject::Create("sliders");
        auto& hue = object.AddComponent<engine::ui::Slider>();
        auto& sat = engine::GameObject::Create("s").AddComponent<engine::ui::Slider>();
        auto& val = engine::GameObject::Create("v").AddComponent<engine::ui::Slider>();
        hue.value(h);
        sat.value(s);
        val.value(v);
        engine::Color back = Utilities::GetColor_From_HSLA_Sliders(hue, sat, val);
        EXPECT_NEAR(back.r, c.r, 1e-5);
        EXPECT_NEAR(back.g, c.g, 1e-5);
        EXPECT_NEAR(back.b, c.b, 1e-5);
    }
}

class UtilityRoutines : public ::testing::Test {
protected:
    // The world member is fully built before this body runs, so the objects have a world to be
    // created in.
    UtilityRoutines() {
        host = &engine::GameObject::Create("host").AddComponent<hunt::RoutineHost>();
        text = &engine::GameObject::Create("text").AddComponent<engine::ui::Text>();
    }
    // Frames at 60 per second until the routine ends; how many it took.
    int Frames(engine::Routine routine, int most = 100000) {
        host->StartCoroutine(routine);
        int frames = 0;
        // The limit keeps a routine that never ends from hanging the test: the limit itself comes
        // back as the count and the caller's check fails. The routine asked here must show the
        // progress of the one handed to the host.
        while (!routine.Finished() && frames < most) {
            world.Step(1.0 / 60.0);
            ++frames;
        }
        return frames;
    }

    test::RemoteWorld world;
    hunt::RoutineHost* host = nullptr;
    engine::ui::Text* text = nullptr;
};

TEST_F(UtilityRoutines, CountUpToTargetStepsAtLeastOneAFrameAndEndsOnTheTarget) {
    struct Case {
        int from, to;
        float duration;
        int frames;
    };
    // Two seconds are 120 frames. From 0 to 100 that is 0.83 a frame, raised to 1, so 100 frames;
    // from 0 to 1000 it is 8.33, cut to 8, so 125 frames. A zero, negative or NaN duration goes to
    // the target in one frame.
    for (auto c : {Case{0, 100, 2, 100}, Case{0, 1000, 2, 125}, Case{0, 1000, 0, 1}, Case{0, 1000, -3, 1},
                   Case{0, 1000, std::numeric_limits<float>::quiet_NaN(), 1}, Case{-50, 10, 0, 1}}) {
        text->text = "untouched";
        const int frames = Frames(Utilities::CountUpToTarget(Utilities::TextRef(text), c.from, c.to, c.duration, 0, "$"));
        EXPECT_NEAR(frames, c.frames, 1) << c.from << " to " << c.to << " in " << c.duration;
        EXPECT_EQ(text->text, "$" + std::to_string(c.to));
    }
    text->text = "untouched";
    // With start and target both 5 there is nothing to count, and the text is not even rewritten
    // with the same number.
    Frames(Utilities::CountUpToTarget(std::vector<Utilities::TextRef>{text, nullptr}, 5, 5, 1, 0, "$"));
    EXPECT_EQ(text->text, "untouched");
}

TEST_F(UtilityRoutines, LerpingEasesInAndTakesTheEndPlaceExactly) {
    auto& obj = engine::GameObject::Create("obj").transform();
    auto& end = engine::GameObject::Create("end").transform();
    end.position({10, 0, 0});
    end.rotation(engine::Quat::Euler(0, 90, 0));
    const int frames = Frames(Utilities::Lerping(&obj, &end, 5, false));
    EXPECT_GT(frames, 2);
    EXPECT_LT(frames, 120);
    // Compared exactly, not nearly: easing that covers a share of the remaining way each frame
    // only comes close, so the routine has to set the end place itself.
    EXPECT_EQ(obj.position(), end.position());

    // No distance or no speed: nothing to ease, it takes the place at once.
    obj.position({1, 2, 3});
    end.position({1, 2, 3});
    EXPECT_LE(Frames(Utilities::Lerping(&obj, &end, 5, true)), 2);
    end.position({4, 5, 6});
    // A speed of zero would never arrive by easing. The limit of 1000 frames makes such a failure
    // show quickly.
    EXPECT_LE(Frames(Utilities::Lerping(&obj, &end, 0, true), 1000), 2);
    EXPECT_EQ(obj.position(), end.position());
}

TEST_F(UtilityRoutines, LerpingFloatLandsOnTheEndWithinItsTime) {
    auto& slider = engine::GameObject::Create("slider").AddComponent<engine::ui::Slider>();
    // The third argument works as a speed: 1 divided by 2 gives the half second, or 30 frames,
    // behind the limit below.
    const int frames = Frames(Utilities::Lerping_Float(0, 1, 2, 0, &slider, text, nullptr, 0.1f));
    EXPECT_LE(frames, 32);   // 1 / 2 s at the latest, plus the delay's frame
    EXPECT_EQ(slider.value(), 1.f);
    EXPECT_EQ(text->text, "1");

    text->text = "untouched";
    Frames(Utilities::Lerping_Float(5, 5, 2, 0, nullptr, text, nullptr, 0));
    EXPECT_EQ(text->text, "untouched");
    EXPECT_LE(Frames(Utilities::Lerping_Float(0, 3, 0, 0, nullptr, text, nullptr, 0), 1000), 3);
    EXPECT_EQ(text->text, "3");
}

TEST_F(UtilityRoutines, LerpMovesLinearlyAndAZeroDurationShowsTheEnd) {
    auto& image = engine::GameObject::Create("image").AddComponent<engine::ui::Image>();
    // Here the third argument is a duration, unlike in Lerping_Float: half a second at 60 frames a
    // second is 30 frames.
    const int frames = Frames(Utilities::Lerp(0, 1, 0.5f, 0, nullptr, text, &image));
    EXPECT_NEAR(frames, 30, 2);
    EXPECT_EQ(image.fillAmount(), 1.f);
    Frames(Utilities::Lerp(2, 7, 0, 0, nullptr, text, nullptr));
    EXPECT_EQ(text->text, "7");
}

TEST_F(UtilityRoutines, DelayedSwitchesRunOnRealTimeAlsoWhilePaused) {
    auto& object = engine::GameObject::Create("shown");
    object.SetActive(false);
    // With the time scale at zero, scaled time stands still, so the switches below can only happen
    // if the routines wait on real time.
    engine::Time::timeScale(0);
    // One second of waiting, then two seconds shown: on at 1 and off at 3. The checks fall at 0.9,
    // 1.1, 2.9 and 3.1, a tenth of a second on either side of both switches.
    host->StartCoroutine(Utilities::TurnOn_Obejct_For_A_While(&object, 1, 2));
    world.RunFor(0.9);
    EXPECT_FALSE(object.activeSelf());
    world.RunFor(0.2);
    EXPECT_TRUE(object.activeSelf());
    world.RunFor(1.8);
    EXPECT_TRUE(object.activeSelf());
    world.RunFor(0.2);
    EXPECT_FALSE(object.activeSelf());

    object.SetActive(true);
    Utilities::TurnOff_Obejct_After_A_While(&object, 0.5f);   // on the ads store
    int calls = 0;
    host->StartCoroutine(Utilities::Call_A_Funtion_After_A_Delay([&calls] { ++calls; }, 0.5f));
    // A null function must be passed over when its delay ends. It shares the run with the counting
    // one, which still has to be called exactly once.
    host->StartCoroutine(Utilities::Call_A_Funtion_After_A_Delay(nullptr, 0.1f));
    world.RunFor(0.6);
    engine::Time::timeScale(1);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilityRoutines, TheWeightedPickFollowsTheRunningSum) {
    std::vector<hunt::Game_Cross_Promotion_Data> games(3);
    games[2].promotionFrequency = 5;
    // The weights are 0, 0 and 5, so the running sums are 0, 0 and 5. A draw of 0 is already met
    // by the first sum, 0.01 lies past both zero sums and takes the third game, and 1 must still
    // land on the last game and not run off the end.
    world.random.Push(0.f);
    world.random.Push(0.01f);
    world.random.Push(1.f);
    // The result points into the vector that was passed in, so it is valid only as long as that
    // vector lives and is not resized.
    EXPECT_EQ(Utilities::Get_An_Ad_Based_On_Probablity(games), &games[0]);
    EXPECT_EQ(Utilities::Get_An_Ad_Based_On_Probablity(games), &games[2]);
    EXPECT_EQ(Utilities::Get_An_Ad_Based_On_Probablity(games), &games[2]);
    games[1].promotionFrequency = -100;   // counts as 0, so it cannot shrink the sum
    world.random.Push(0.5f);
    EXPECT_EQ(Utilities::Get_An_Ad_Based_On_Probablity(games), &games[2]);
    EXPECT_EQ(Utilities::Get_An_Ad_Based_On_Probablity({}), nullptr);
}

}  // namespace
