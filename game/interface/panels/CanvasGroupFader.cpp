/*
 * Raises the canvas group's alpha from 0 to 1 in a coroutine started on each enable.
 */
#include "game/interface/panels/CanvasGroupFader.h"

#include "engine/core/Time.h"

namespace hunt {

void CanvasGroupFader::Awake() { group = GetComponent<engine::ui::CanvasGroup>(); }

void CanvasGroupFader::OnEnable() { StartCoroutine(FadeIn()); }

// Ends a fade cut short, so the next enable does not leave two coroutines writing the same alpha.
void CanvasGroupFader::OnDisable() { StopAllCoroutines(); }

engine::Routine CanvasGroupFader::FadeIn() {
    if (auto* g = group.Get()) g->alpha = 0;
    co_await engine::NextFrame();
    float bias = 0;
    do {
        // 2 is past the loop's exit test, so a duration of 0 or less ends after one pass.
        bias = fadeDuration > 0 ? bias + engine::Time::deltaTime() / fadeDuration : 2.f;
        if (auto* g = group.Get()) g->alpha = engine::Math::Clamp01(bias);
        co_await engine::WaitSeconds(engine::Time::deltaTime());
    } while (!(bias > 1));
    co_await engine::NextFrame();
}

}  // namespace hunt
