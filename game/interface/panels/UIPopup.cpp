/*
 * Fills in the title and message and brings the popup up. Enabling makes this object the live
 * instance that the static ShowPopup forwards to, while the TimedPopup found among its children
 * does the fading and the hiding.
 */
#include "game/interface/panels/UIPopup.h"

#include "engine/core/GameObject.h"
#include "game/interface/common/LangText.h"

namespace hunt {

engine::Ref<UIPopup> UIPopup::instance;

void UIPopup::OnEnable() {
    instance = this;
    popup = GetComponentInChildren<TimedPopup>(true);
    if (auto* rect = popupTransform.Get()) rect->gameObject().SetActive(false);
}

void UIPopup::OnDisable() {
    if (instance.Get() == this) instance = nullptr;   // a newer popup keeps its place
}

void UIPopup::ShowPopup(const std::string& title, const std::string& message, bool localized, float time, float fadeTime) {
    if (UIPopup* live = instance.Get()) live->Show(title, message, localized, time, fadeTime);
}

void UIPopup::Show(const std::string& titleText, const std::string& messageText, bool localized, float time,
                   float fadeTime) {
    if (auto* t = title.Get()) t->text = TextOrLocalized(titleText, localized);
    if (auto* m = message.Get()) m->text = TextOrLocalized(messageText, localized);
    TimedPopup* p = popup.Get();
    if (p) {
        // Both times are set before the activation below, so a panel that shows itself on enable
        // already uses them. A popup that is fully shown keeps its running countdown, since
        // durationSeconds is read only in OnShown.
        p->durationSeconds = time;
        p->fadeDuration = fadeTime;
    }
    if (auto* rect = popupTransform.Get()) rect->gameObject().SetActive(true);
    // A popup caught fading out turns back, so the new message is seen.
    if (p && p->IsShown() && p->stage == GUIGroup::Stage::HIDING) p->Show();
}

}  // namespace hunt
