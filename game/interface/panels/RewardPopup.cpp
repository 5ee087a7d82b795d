/*
 * Writes the sum into the label and shows a popup that hides itself again.
 */
#include "game/interface/panels/RewardPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"

namespace hunt {

void RewardPopup::Awake() {
    SingletoneBehaviour::Awake();
    // Show does not start a fade on an active panel, so the popup has to begin switched off.
    if (auto* popup = ui.Get()) popup->gameObject().SetActive(false);
}

void RewardPopup::Show(int money) {
    if (auto* t = text.Get()) t->text = engine::FormatText(money >= 1 ? "+ {0}" : "- {0}", {money});
    if (auto* popup = ui.Get()) popup->Show();
}

}  // namespace hunt
