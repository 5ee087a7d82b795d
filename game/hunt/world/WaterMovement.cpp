/*
 * Fetches the renderer's material once on enabling and sets its transparency there; each update
 * then derives the texture offset from the global time.
 */
#include "game/hunt/world/WaterMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace hunt {
namespace {
constexpr float SwingLength = 100;   // the offset swings 0 -> 100 -> 0, scaled to 0 -> 15
constexpr float SwingScale = 0.15f;
}  // namespace

void WaterMovement::OnEnable() {
    selfRenderer = GetComponent<engine::Renderer>();
    waterMat = selfRenderer ? selfRenderer->material() : nullptr;
    if (engine::Material* m = waterMat.Get()) {
        engine::Color c = m->color();
        c.a = alpha;
        m->color(c);
    }
}

void WaterMovement::Update() {
    engine::Material* m = waterMat.Get();
    if (!m) return;
    // At speed 0.7, 100 seconds give 70 and an offset of 10.5; 200 seconds give 140, which folds
    // back to 60 and 9.
    const float v = engine::Math::PingPong(engine::Time::time() * speed, SwingLength) * SwingScale;
    m->mainTextureOffset({v, v});
    m->mainTextureScale({waveScale, waveScale});
}

}  // namespace hunt
