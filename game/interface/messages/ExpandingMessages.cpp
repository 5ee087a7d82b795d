/*
 * Grows and fades a message in Update while the Live coroutine waits out its lifetime and destroys
 * the object.
 */
#include "game/interface/messages/ExpandingMessages.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace hunt {

void ExpandingMessages::Start() { StartCoroutine(Live()); }

engine::Routine ExpandingMessages::Live() {
    myRectTransform = GetComponent<engine::ui::RectTransform>();
    myText = GetComponent<engine::ui::Text>();
    transform().localPosition(engine::Vec::Zero);
    co_await engine::WaitSeconds(lifeTime);
    engine::Destroy(&gameObject());
}

void ExpandingMessages::Update() {
    const float dt = engine::Time::deltaTime();
    transform().localScale(transform().localScale() + engine::Vector3{1, 1, 1} * (dt * speed));
    // The fade rate is fixed and ignores lifeTime: from 1 it reaches 0 after 2 seconds, which
    // matches the default lifetime.
    alpha -= 0.5f * dt;
    if (auto* t = myText.Get()) t->color = {color.r, color.g, color.b, alpha};
}

}  // namespace hunt
