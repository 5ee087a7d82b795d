/*
 * Wires the child toggles so that a tap on star i lights stars 0 to i and reports i + 1, with one
 * flag telling taps from the bar's own switching.
 */
#include "game/interface/widgets/RatingBar.h"

namespace hunt {

void RatingBar::OnEnable() {
    toggles.clear();
    const engine::Ref<RatingBar> self(this);
    int index = 0;
    for (engine::ui::Toggle* toggle : GetComponentsInChildren<engine::ui::Toggle>()) {
        toggles.emplace_back(toggle);
        // Each enabling adds a handler again, so the earlier ones go first.
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener([self, index](bool) {
            RatingBar* bar = self.Get();
            if (!bar || bar->changinRating) return;
            bar->changinRating = true;
            bar->ChangeRating(index);
        });
        ++index;
    }
    // Every enabling starts with no star lit and reports 0.
    ChangeRating(-1);
}

void RatingBar::ChangeRating(int rating) {
    onRatingChanged.Invoke(rating + 1);
    changinRating = true;   // its own switching is no tap
    for (size_t j = 0; j < toggles.size(); ++j)
        if (auto* t = toggles[j].Get()) t->isOn(static_cast<int>(j) <= rating);
    changinRating = false;
}

}  // namespace hunt
