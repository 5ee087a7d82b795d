/*
 * Colours the graphic from the gradient each frame, then advances the position.
 */
#include "game/interface/themes/ColorRandomizer.h"

#include <cmath>

#include "engine/core/Time.h"

namespace hunt {

void ColorRandomizer::Awake() { graphics = GetComponent<engine::ui::Graphic>(); }

void ColorRandomizer::Update() {
    if (auto* g = graphics.Get()) g->color = randomColorGradient.Evaluate(timer);
    // Each pass restarts at exactly 0: 0.9 plus 0.3 is clamped to 1, and the remainder is 0.
    timer = std::fmod(engine::Math::Clamp01(timer + engine::Time::deltaTime() * changeSpeed), 1.f);
}

}  // namespace hunt
