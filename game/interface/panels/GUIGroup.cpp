/*
 * Drives a panel between hidden and shown with one timer that runs up to fadeDuration and back to
 * 0. Show and Hide set the stage and the starting time; LateUpdate then moves the timer, has
 * Refresh turn it into alpha and scale, and calls OnShown or OnHidden at the end. Without a fade,
 * the end is reached inside the call itself.
 */
#include "game/interface/panels/GUIGroup.h"

#include <cmath>
#include <functional>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace hunt {
namespace {

// Runs `call` once `delay` scaled seconds have passed, whether or not the panel is active then,
// unless the panel is gone by then.
void After(GUIGroup& panel, float delay, void (GUIGroup::*call)()) {
    // A delay that is not finite counts as 0; an infinite one would keep the task waiting as long
    // as the panel lives.
    const double due = engine::Time::timeAsDouble() + (std::isfinite(delay) ? delay : 0.f);
    engine::Ref<GUIGroup> ref(panel);
    // True keeps the task for another frame, false ends it. A later Show or Hide does not cancel
    // it.
    engine::Runtime::Current().AddFrameTask([ref, due, call] {
        GUIGroup* p = ref.Get();
        if (!p) return false;
        if (engine::Time::timeAsDouble() < due) return true;
        (p->*call)();
        return false;
    });
}

}  // namespace

// Stays true during a fade-out, until OnHidden switches the object off.
bool GUIGroup::IsShown() const { return gameObject().activeSelf(); }

engine::ui::CanvasGroup* GUIGroup::Group() {
    if (!group) group = GetComponent<engine::ui::CanvasGroup>();
    return group.Get();
}

bool GUIGroup::Fades() const { return fade && fadeDuration > 0; }

float GUIGroup::FadeRatio() const {
    if (fadeDuration > 0) return engine::Math::Clamp01(timer / fadeDuration);
    // With no duration to divide by, the stage alone decides.
    return stage == Stage::SHOWING || stage == Stage::SHOWN ? 1.f : 0.f;
}

void GUIGroup::ShowSteps() {
    if (Fades()) {
        timer = 0;
        stage = Stage::SHOWING;
    } else {
        // Timer and stage are set before OnShown, whose Refresh reads them to reach full alpha.
        timer = fadeDuration;
        stage = Stage::SHOWN;
        OnShown();
    }
}

void GUIGroup::Show() {
    if (IsShown()) {
        // Turning back mid fade-out keeps what it was asked to show on screen.
        if (stage == Stage::HIDING) {
            if (Fades()) {
                // The last step of a fade-out can take the timer below 0, so it is clamped before
                // it runs up again. At 0.06 of 0.1 the panel goes on from 60%.
                timer = engine::Math::Clamp(timer, 0.f, fadeDuration);
                stage = Stage::SHOWING;
            } else {
                ShowSteps();
            }
        }
        return;
    }
    // Activation comes first: OnEnable puts the stage back to NONE and would undo ShowSteps.
    gameObject().SetActive(true);
    ShowSteps();
}

void GUIGroup::Show(float delay) { After(*this, delay, static_cast<void (GUIGroup::*)()>(&GUIGroup::Show)); }

void GUIGroup::Hide() {
    if (Fades()) {
        stage = Stage::HIDING;
        // Set afresh because a subclass may have used the timer for something else while shown, as
        // TimedPopup does.
        timer = fadeDuration;
    } else {
        timer = 0;
        stage = Stage::NONE;
        OnHidden();
    }
}

void GUIGroup::Hide(float delay) { After(*this, delay, static_cast<void (GUIGroup::*)()>(&GUIGroup::Hide)); }

void GUIGroup::SetVisible(bool visible) {
    if (visible) {
        Show();   // nothing on a shown panel; a panel fading out turns back
        return;
    }
    if (IsShown()) Hide();
}

void GUIGroup::OnHidden() {
    Refresh();
    gameObject().SetActive(false);
}

void GUIGroup::OnShown() { Refresh(); }

void GUIGroup::Refresh() {
    const float ratio = FadeRatio();
    if (auto* g = Group()) g->alpha = ratio;
    if (useScale) {
        const float s = minScale + (maxScale - minScale) * ratio;
        transform().localScale({s, s, s});
    }
}

void GUIGroup::OnEnable() {
    stage = Stage::NONE;
    if (autoShow) ShowSteps();
}

void GUIGroup::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    switch (stage) {
        case Stage::SHOWING:
            // Tested before the step, so full alpha is drawn one frame before OnShown. With a
            // duration of 0.1 and frames of 0.04 the timer goes 0.04, 0.08, 0.12, and the fourth
            // frame makes the call.
            if (timer >= fadeDuration) {
                stage = Stage::SHOWN;
                OnShown();
            }
            timer += dt;
            Refresh();
            break;
        case Stage::HIDING:
            if (timer < 0) {
                // Set before OnHidden, so an override that picks a new stage keeps it.
                stage = Stage::NONE;
                OnHidden();
            }
            timer -= dt;
            Refresh();
            break;
        default:
            break;
    }
}

}  // namespace hunt
