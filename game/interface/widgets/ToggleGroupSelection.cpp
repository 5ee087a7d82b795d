/*
 * Carries a toggle choice from one session to the next: Awake collects the toggles, Start lights
 * the saved one, and OnDisable saves the one that is on.
 */
#include "game/interface/widgets/ToggleGroupSelection.h"

#include "engine/data/Prefs.h"

namespace hunt {

// With 3 toggles, 5 becomes 2 and -1 becomes 0. Without toggles the answer is 0, which is also
// what callers get before Awake has filled the list.
int ToggleGroupSelection::Clamped(int index) const {
    const int last = static_cast<int>(toggles.size()) - 1;
    return last < 0 ? 0 : engine::Math::Clamp(index, 0, last);
}

int ToggleGroupSelection::SelectedToggle() const { return Clamped(engine::Prefs::Current().GetInt(prefsTag, 0)); }

void ToggleGroupSelection::SelectedToggle(int index) { engine::Prefs::Current().SetInt(prefsTag, Clamped(index)); }

void ToggleGroupSelection::Awake() {
    toggles.clear();
    for (engine::ui::Toggle* t : GetComponentsInChildren<engine::ui::Toggle>()) toggles.emplace_back(t);
    // Whatever listens starts switched off; the toggles themselves are set before the first frame.
    for (auto& t : toggles)
        if (auto* toggle = t.Get()) toggle->onValueChanged.Invoke(false);
}

void ToggleGroupSelection::Start() {
    const int selected = SelectedToggle();
    for (size_t i = 0; i < toggles.size(); ++i)
        if (auto* t = toggles[i].Get()) t->isOn(static_cast<int>(i) == selected);
}

// Saves the first toggle found on; when none is on, the saved choice stays as it was.
void ToggleGroupSelection::OnDisable() {
    for (size_t i = 0; i < toggles.size(); ++i)
        if (auto* t = toggles[i].Get(); t && t->isOn()) {
            SelectedToggle(static_cast<int>(i));
            return;
        }
}

}  // namespace hunt
