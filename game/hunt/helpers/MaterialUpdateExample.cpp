#include "game/hunt/helpers/MaterialUpdateExample.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"

namespace hunt {
namespace {

constexpr float Rate = 0.12f;   // palette turns per second
constexpr float Sharpness = 7.5f;

const std::array<engine::Color, 7> kRainbow{{
    {1, 0, 0, 1},
    {1, 0.92156863f, 0.015686275f, 1},
    {0, 1, 0, 1},
    {0, 1, 1, 1},
    {0, 0, 1, 1},
    {1, 0, 1, 1},
    {1, 0, 0, 1},
}};

float Wrap01(float v) {
    const float r = std::fmod(v, 1.f);
    return r < 0 ? r + 1 : r;
}

// (1 - c) + (c - (1 - c)) * h per channel: from the colour's inverse towards the colour itself.
engine::Color FromInverse(const engine::Color& c, float h, float alpha) {
    auto mix = [h](float v) { return (1 - v) + (v - (1 - v)) * h; };
    return {mix(c.r), mix(c.g), mix(c.b), alpha};
}

}  // namespace

engine::Color MaterialUpdateExample::Palette(float v) {
    const float s = 6 * v;
    if (!std::isfinite(s) || s <= 0) return kRainbow.front();
    // The last entry has no next one to blend towards.
    const int i = engine::Math::TruncToInt(s);
    if (i >= static_cast<int>(kRainbow.size()) - 1) return kRainbow.back();
    const float f = engine::Math::Clamp01(std::fmod(s - static_cast<float>(i), 1.f));
    const engine::Color& a = kRainbow[static_cast<size_t>(i)];
    const engine::Color& b = kRainbow[static_cast<size_t>(i) + 1];
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

void MaterialUpdateExample::Update() {
    if (engine::Material* m = material.Get()) {
        constexpr float pi = std::numbers::pi_v<float>;
        const float t = engine::Time::time() * Rate;
        const float a = std::pow(std::min(std::sin(pi * t) + 1, 1.f), Sharpness);
        const float b = std::pow(std::min(std::sin(2 * pi * t) + 1, 1.f), Sharpness);
        const float peak = std::max(a, b);
        const float h = engine::Math::Clamp01(a);

        const engine::Color c1 = Palette(Wrap01(t));
        const engine::Color c2 = Palette(Wrap01(t + 0.03125f));
        const engine::Color c3 = Palette(Wrap01(t + 0.75f));
        const engine::Color c4 = Palette(Wrap01(t + 0.78125f));

        m->SetColor("_RedColor", FromInverse(c1, h, c1.a * peak));
        m->SetColor("_GreenColor", {0.5f * c2.r, 0.5f * c2.g, 0.5f * c2.b, c2.a * peak});
        m->SetColor("_BlueColor", c3);
        const engine::Color d{0.5f * c4.r, 0.5f * c4.g, 0.5f * c4.b, c4.a};
        m->SetColor("_AlphaColor", FromInverse(d, h, c4.a));
    }
    // The renderers' real-time global illumination would be refreshed here; nothing is lit
    // headless, so there is nothing to refresh.
}

}  // namespace hunt
