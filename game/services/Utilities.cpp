/*
 * Provides stateless helpers for colour conversion, animated numbers and movement, delayed
 * switching, text distance and weighted choice. The animations are coroutines: they suspend
 * between frames, look their targets up again after resuming, and so tolerate a target that
 * disappears midway. Number animations pass their values through one shared display function, and
 * both counters share one step calculation. The delayed switch-off is the helper that starts its
 * own routine, on the ads configuration store; the other routines are returned to the caller.
 */
#include "game/services/Utilities.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Utf.h"
#include "game/services/general/AdsDataManager.h"

namespace Kelbrin {
namespace {

// Distance, in position units, at which Lerping stops easing and snaps to the end point.
constexpr float kCloseEnough = 0.05f;
constexpr const char kLerpStep[] = "OK";
constexpr const char kNoStore[] = "There is no ads configuration to run the delayed switch on";

// A hue as a fraction of the circle in [0, 1); what is not a number counts as 0.
float WrapHue(float h) {
    if (!std::isfinite(h)) return 0;
    // Subtracting the floor also wraps negative hues: -0.25 becomes 0.75. A tiny negative hue can
    // round up to exactly 1, which the next line turns into 0.
    h -= std::floor(h);
    return h >= 1 ? 0 : h;
}

// The count's next value: at least one more, never past the target.
int NextCount(int current, int target, float duration, float frameTime) {
    int64_t step = INT_MAX;   // no time to count in: straight to the target
    if (std::isfinite(duration) && duration > 0) {
        // Target 1000 over 2 seconds with a 0.0625-second frame gives 31.25, cut to 31. The clamp
        // comes before the cast because converting an out-of-range double to an integer is
        // undefined.
        const double raw = static_cast<double>(target) * frameTime / duration;
        step = std::isfinite(raw) ? static_cast<int64_t>(std::clamp(raw, -double(INT_MAX), double(INT_MAX))) : INT_MAX;
    }
    // The sum is made in 64 bits, since adding a step of INT_MAX to a positive count would
    // overflow an int.
    const int64_t next = static_cast<int64_t>(current) + std::max<int64_t>(step, 1);
    // At 990 a step of 31 lands on 1000, not 1021. The lower bound lifts a count that began below
    // zero straight to 0; taking the smaller of 0 and target keeps the bounds in order for a
    // negative target.
    return static_cast<int>(std::clamp<int64_t>(next, std::min(0, target), target));
}

// Each target is optional: an empty or vanished reference is skipped and the others still get the
// value.
void Show(const Utilities::SliderRef& slider, const Utilities::TextRef& text, const Utilities::ImageRef& image, float value) {
    if (auto* s = slider.Get()) s->value(value);
    if (auto* t = text.Get()) t->text = fmt::format("{}", value);
    if (auto* i = image.Get()) i->fillAmount(value);
}

void TakePlace(engine::Transform& obj, const engine::Transform& endPoint, bool isPositionOnly) {
    obj.position(endPoint.position());
    if (!isPositionOnly) obj.rotation(endPoint.rotation());
}

}  // namespace

engine::Color Utilities::GetColor_From_HSLA_Sliders(const engine::ui::Slider& hueSlider,
                                                    const engine::ui::Slider& saturationSlider,
                                                    const engine::ui::Slider& lightnessSlider) {
    const float s = saturationSlider.value(), v = lightnessSlider.value();
    // Without saturation the hue has no effect, so the result is a grey of the given brightness.
    if (s == 0) return {v, v, v, 1};
    const float h6 = WrapHue(hueSlider.value()) * 6;
    // The circle is split into six sectors. Hue 0.25 with saturation and brightness 1 gives h6 =
    // 1.5, sector 1 and f = 0.5, hence the colour (0.5, 1, 0).
    const int sector = std::min(static_cast<int>(h6), 5);
    const float f = h6 - static_cast<float>(sector);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

void Utilities::Get_HSLA_Values_From_Color(const engine::Color& c, float& H, float& S, float& L) {
    const float max = std::max({c.r, c.g, c.b}), min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    L = max;
    S = max > 0 ? delta / max : 0;
    // Equal channels have no hue; leaving here also avoids dividing by a zero delta.
    if (!(delta > 0)) {
        H = 0;
        return;
    }
    float h;
    if (max == c.r) h = (c.g - c.b) / delta;
    else if (max == c.g) h = 2 + (c.b - c.r) / delta;
    else h = 4 + (c.r - c.g) / delta;
    // Undoes the sector arithmetic: (0.5, 1, 0) gives 1.5 / 6 = 0.25. Reds leaning to blue come
    // out negative and are wrapped: (1, 0, 0.5) gives -0.083, then about 0.917.
    H = WrapHue(h / 6);
}

engine::Routine Utilities::CountUpToTarget(std::vector<TextRef> label, int startingValue, int targetVal, float duration,
                                           float delay, std::string prefix) {
    if (delay > 0) co_await engine::WaitRealSeconds(delay);
    int current = startingValue;
    // A start at or above the target skips the loop, so no text is written at all.
    while (current < targetVal) {
        // With a frame time of 0 the step is still 1, so the count goes on while game time stands
        // still.
        current = NextCount(current, targetVal, duration, engine::Time::deltaTime());
        for (auto& text : label)
            if (auto* t = text.Get()) t->text = prefix + std::to_string(current);
        co_await engine::NextFrame();
    }
}

engine::Routine Utilities::CountUpToTarget(TextRef label, int startingValue, int targetVal, float duration, float delay,
                                           std::string prefix) {
    if (delay > 0) co_await engine::WaitRealSeconds(delay);
    int current = startingValue;
    while (current < targetVal) {
        current = NextCount(current, targetVal, duration, engine::Time::unscaledDeltaTime());
        if (auto* t = label.Get()) t->text = prefix + std::to_string(current);
        co_await engine::NextFrame();
    }
}

engine::Routine Utilities::Lerping(TransformRef obj, TransformRef endPoint, float lerpSpeed, bool isPositionOnly) {
    if (!obj || !endPoint) co_return;
    // Start time and distance are taken once, while the end point's position is read anew each
    // frame, so a moving end point is followed.
    const float startTime = engine::Time::unscaledTime();
    const float journeyLength = engine::Vec::Distance(obj->position(), endPoint->position());
    for (;;) {
        // Either object may have been destroyed while the routine was suspended.
        if (!obj || !endPoint) co_return;
        float t = (engine::Time::unscaledTime() - startTime) * 2 * lerpSpeed / journeyLength;
        // No way to go, no speed or a blend at its end: nothing is left to ease.
        if (!(journeyLength > 0) || !(lerpSpeed > 0) || !std::isfinite(t) || t >= 1) t = 1;
        // Blending from the current position, not the first one, makes this an ease. With distance
        // 10 and speed 5, t equals the elapsed seconds and reaches 1 after one second at the
        // latest.
        obj->position(engine::Vec::Lerp(obj->position(), endPoint->position(), t));
        if (!isPositionOnly) obj->rotation(engine::Quat::Lerp(obj->rotation(), endPoint->rotation(), t));
        if (t >= 1 || engine::Vec::Distance(obj->position(), endPoint->position()) <= kCloseEnough) {
            TakePlace(*obj, *endPoint, isPositionOnly);
            co_await engine::WaitEndOfFrame();
            co_return;
        }
        co_await engine::WaitEndOfFrame();
    }
}

std::optional<std::string> Utilities::FindClosestMatch(const std::string& target, const std::vector<std::string>& strings) {
    std::optional<std::string> best;
    int bestDistance = INT_MAX;
    for (auto& s : strings) {
        const int d = LevenshteinDistance(target, s);
        if (d < bestDistance) {
            bestDistance = d;
            best = s;
        }
    }
    return best;
}

int Utilities::LevenshteinDistance(const std::string& s1, const std::string& s2) {
    // Comparing UTF-16 units instead of bytes makes an accented letter such as é count as one
    // edit, not two.
    const std::u16string a = engine::Utf8ToUtf16(s1), b = engine::Utf8ToUtf16(s2);
    // Two rows replace the full table: previous holds the distances for one character less of a.
    // "cat" against "cart" ends at 1, a single insertion.
    std::vector<int> previous(b.size() + 1), row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) previous[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        row[0] = static_cast<int>(i);
        for (size_t j = 1; j <= b.size(); ++j)
            row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        std::swap(previous, row);
    }
    // The last swap left the finished row in previous. With an empty first string it still holds
    // the initial row, so the result is the length of the second.
    return previous[b.size()];
}

engine::Routine Utilities::Lerping_Float(float start, float end, float lerpSpeed, float delay, SliderRef showingSlider,
                                         TextRef showingText, ImageRef ShowingImg, float /*accuracy*/) {
    co_await engine::WaitRealSeconds(delay);
    // Taken after the delay, so waiting does not count as progress.
    const float startTime = engine::Time::unscaledTime();
    const float journeyLength = end - start;
    float value = start;
    // A start not below end shows nothing.
    while (value < end) {
        float t = (engine::Time::unscaledTime() - startTime) * lerpSpeed / journeyLength;
        // A speed not above 0 jumps to the end instead of looping forever.
        if (!(lerpSpeed > 0) || !std::isfinite(t) || t >= 1) t = 1;
        value = t >= 1 ? end : value + (end - value) * t;   // at its end the blend lands on `end` exactly
        Show(showingSlider, showingText, ShowingImg, value);
        engine::Log::Info(kLerpStep);
        if (value >= end) co_return;
        co_await engine::WaitEndOfFrame();
    }
}

engine::Routine Utilities::Lerp(float start, float end, float lerpDuration, float delay, SliderRef showingSlider,
                                TextRef showingText, ImageRef ShowingImg) {
    if (delay > 0) co_await engine::WaitRealSeconds(delay);
    float elapsed = 0;
    while (elapsed < lerpDuration) {
        // The value is computed before the time is added, so the first frame shows start itself.
        const float value = start + engine::Math::Clamp01(elapsed / lerpDuration) * (end - start);
        elapsed += engine::Time::deltaTime();
        Show(showingSlider, showingText, ShowingImg, value);
        co_await engine::WaitEndOfFrame();
    }
    // The loop stops without showing the final value, so it is shown here; a duration of 0 or less
    // goes straight to it.
    Show(showingSlider, showingText, ShowingImg, end);
}

void Utilities::TurnOff_Obejct_After_A_While(ObjectRef obj, float delay) {
    auto* store = hunt::AdsDataManager::Instance();
    if (!store) {
        engine::Log::Warning(kNoStore);
        return;
    }
    store->StartCoroutine(TurnOff_Obejct_After_A_While_Routine(obj, delay));
}

engine::Routine Utilities::TurnOff_Obejct_After_A_While_Routine(ObjectRef obj, float delay) {
    co_await engine::WaitRealSeconds(delay);
    if (auto* o = obj.Get()) o->SetActive(false);
}

engine::Routine Utilities::TurnOn_Obejct_After_A_While(ObjectRef obj, float delay) {
    co_await engine::WaitRealSeconds(delay);
    if (auto* o = obj.Get()) o->SetActive(true);
}

engine::Routine Utilities::TurnOn_Obejct_For_A_While(ObjectRef obj, float initialDelay, float duration) {
    co_await engine::WaitRealSeconds(initialDelay);
    if (auto* o = obj.Get()) o->SetActive(true);
    co_await engine::WaitRealSeconds(duration);
    // Looked up again, as the object may have been destroyed during the second wait.
    if (auto* o = obj.Get()) o->SetActive(false);
}

engine::Routine Utilities::Call_A_Funtion_After_A_Delay(std::function<void()> CheckMode, float wait) {
    co_await engine::WaitRealSeconds(wait);
    // Calling an empty std::function would throw.
    if (CheckMode) CheckMode();
}

const hunt::Game_Cross_Promotion_Data* Utilities::Get_An_Ad_Based_On_Probablity(
    const std::vector<hunt::Game_Cross_Promotion_Data>& listOfGames) {
    if (listOfGames.empty()) return nullptr;
    float total = 0;
    for (auto& game : listOfGames) total += hunt::CountedWeight(game.promotionFrequency);
    // Draws a point on the weights laid end to end. With weights 1 and 3 the total is 4; a draw of
    // 2.5 passes the first sum, 1, and picks the second game at sum 4.
    const float r = engine::Random::Range(0.f, total);
    float sum = 0;
    for (auto& game : listOfGames) {
        sum += hunt::CountedWeight(game.promotionFrequency);
        // The pointer leads into the caller's list and is valid as long as that list lives
        // unchanged.
        if (sum >= r) return &game;
    }
    return &listOfGames.back();
}

}  // namespace Kelbrin
