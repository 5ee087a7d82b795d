/*
 * Keeps the panel's own pose from Awake, counts down while the stage is SHOWN, and during fades
 * blends between that pose and another rectangle's. The stage and fade ratio are inherited, so
 * OnShown, LateUpdate and Refresh run the GUIGroup version first.
 */
#include "game/interface/panels/TimedPopup.h"

#include "engine/core/Time.h"

namespace hunt {

void TimedPopup::Awake() {
    self = GetComponent<engine::ui::RectTransform>();
    originPos = transform().position();
    originRot = transform().eulerAngles();
    originScale = transform().localScale();
}

void TimedPopup::RestorePose() {
    transform().position(originPos);
    transform().eulerAngles(originRot);
    transform().localScale(originScale);
}

void TimedPopup::OnShown() {
    GUIGroup::OnShown();
    // Drops a pose left by an earlier blend; with neither rectangle set the transform is left
    // alone.
    if (showFrom || hideTo) RestorePose();
    timer = durationSeconds;
}

void TimedPopup::LateUpdate() {
    GUIGroup::LateUpdate();
    // Time spent fading does not use up the duration.
    if (stage != Stage::SHOWN) return;
    if (!(timer >= 0))   // a duration that is not a number hides too, rather than never
        Hide();
    else
        timer -= engine::Time::deltaTime();
}

void TimedPopup::Refresh() {
    GUIGroup::Refresh();
    if (!Fades()) return;
    engine::ui::RectTransform* from = nullptr;
    if (stage == Stage::SHOWING) from = showFrom.Get();
    if (stage == Stage::HIDING) from = hideTo.Get();
    if (!from) return;
    const float t = FadeRatio();
    const engine::Transform& p = from->transform();
    const engine::Vector3 pos = p.position(), rot = p.eulerAngles(), scale = p.localScale();
    // Ratio 0 is the rectangle's pose and 1 the panel's own: from x 100 to 20, ratio 0.25 gives
    // 80.
    transform().position(pos + t * (originPos - pos));
    transform().eulerAngles(rot + t * (originRot - rot));
    transform().localScale(scale + t * (originScale - scale));
}

}  // namespace hunt
