/*
 * Moves and fades a message along one eased curve in Update, while the Live coroutine prepares the
 * state and later destroys the object.
 */
#include "game/interface/messages/FloatingMessage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace hunt {

void FloatingMessage::Start() { StartCoroutine(Live()); }

engine::Routine FloatingMessage::Live() {
    cGroup = GetComponent<engine::ui::CanvasGroup>();
    // The fade is written to a CanvasGroup, so one is added when the object has none.
    if (!cGroup) cGroup = &gameObject().AddComponent<engine::ui::CanvasGroup>();
    myRectTransform = GetComponent<engine::ui::RectTransform>();
    myText = GetComponent<engine::ui::Text>();
    transform().localPosition(engine::Vec::Zero);
    offset = 0;
    lifeTime = 0;
    alpha = 1;
    startPosition = transform().localPosition();
    co_await engine::WaitSeconds(maxLifeTime);
    engine::Destroy(&gameObject());
}

void FloatingMessage::Update() {
    lifeTime += engine::Time::deltaTime();
    const float f = maxLifeTime > 0 ? lifeTime / maxLifeTime : 1.f;
    // Squaring makes the motion start slowly: with a 2 second life, after 1 second f is 0.5 and t
    // 0.25, giving offset 25 of 100 and alpha 0.75.
    const float t = std::min(f * f, 1.f);
    offset = maxOffset * t;
    alpha = 1 - t;
    const engine::Vector3 shift{0, offset, 0};
    transform().localPosition(direction == Direction::UP ? startPosition + shift : startPosition - shift);
    if (auto* g = cGroup.Get()) g->alpha = alpha;
}

}  // namespace hunt
