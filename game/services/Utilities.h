#pragma once
// Small general helpers of the services: colour sliders, counting up, easing, closest text,
// delayed switches and a weighted pick of a promoted game. Nothing of the game calls them; the
// routines end by themselves and run on whichever component the caller starts them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/services/offlineads/CrossPromotionData.h"

namespace Kelbrin {

class Utilities {
public:
    using TextRef = engine::Ref<engine::ui::Text>;
    using SliderRef = engine::Ref<engine::ui::Slider>;
    using ImageRef = engine::Ref<engine::ui::Image>;
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TransformRef = engine::Ref<engine::Transform>;

    // HSV to RGB of the three sliders' values (hue a fraction of the circle), not clamped; alpha 1.
    static engine::Color GetColor_From_HSLA_Sliders(const engine::ui::Slider& hueSlider, const engine::ui::Slider& saturationSlider,
                                                    const engine::ui::Slider& lightnessSlider);
    // RGB to HSV, hue in [0, 1); alpha ignored.
    static void Get_HSLA_Values_From_Color(const engine::Color& inputColor, float& H, float& S, float& L);

    // Counts from startingValue up to targetVal, targetVal per `duration` seconds and at least 1 a
    // frame, showing prefix + the count. The list form uses scaled frame time and skips absent
    // texts; the single form uses real frame time. A duration not above 0 shows the target at once.
    static engine::Routine CountUpToTarget(std::vector<TextRef> label, int startingValue, int targetVal, float duration,
                                           float delay, std::string prefix);
    static engine::Routine CountUpToTarget(TextRef label, int startingValue, int targetVal, float duration, float delay,
                                           std::string prefix);

    // Eases obj toward endPoint each frame; within 0.05, or once the blend reaches 1, it takes
    // endPoint's place (and rotation unless isPositionOnly) exactly and ends.
    static engine::Routine Lerping(TransformRef obj, TransformRef endPoint, float lerpSpeed, bool isPositionOnly);

    // The element closest to target by edit distance, the earliest among equals; none for none.
    static std::optional<std::string> FindClosestMatch(const std::string& target, const std::vector<std::string>& strings);
    // Insertions, deletions and substitutions of UTF-16 code units, case-sensitive.
    static int LevenshteinDistance(const std::string& s1, const std::string& s2);

    // Eases a number from start up to end on real time and shows it on the targets given.
    static engine::Routine Lerping_Float(float start, float end, float lerpSpeed, float delay, SliderRef showingSlider,
                                         TextRef showingText, ImageRef ShowingImg, float accuracy);
    // Moves a number linearly from start to end in lerpDuration seconds of game time, after
    // `delay` real seconds, and shows it on the targets given.
    static engine::Routine Lerp(float start, float end, float lerpDuration, float delay, SliderRef showingSlider,
                                TextRef showingText, ImageRef ShowingImg);

    // Runs the routine below on the ads configuration store, which survives scene loads.
    static void TurnOff_Obejct_After_A_While(ObjectRef obj, float delay);
    static engine::Routine TurnOff_Obejct_After_A_While_Routine(ObjectRef obj, float delay);
    static engine::Routine TurnOn_Obejct_After_A_While(ObjectRef obj, float delay);
    static engine::Routine TurnOn_Obejct_For_A_While(ObjectRef obj, float initialDelay, float duration);
    static engine::Routine Call_A_Funtion_After_A_Delay(std::function<void()> CheckMode, float wait);

    // A game picked with a chance proportional to its weight, from the engine's random source;
    // none for an empty list.
    static const hunt::Game_Cross_Promotion_Data* Get_An_Ad_Based_On_Probablity(
        const std::vector<hunt::Game_Cross_Promotion_Data>& listOfGames);
};

}  // namespace Kelbrin
