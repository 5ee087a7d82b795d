/*
 * Keeps a toggle's state and its group's rule in step. Toggles join their group's list while
 * enabled, and Set asks that list whether a switch-off is allowed and, after a switch-on, has the
 * group turn the others off.
 */
#include "engine/ui/Toggle.h"

namespace engine::ui {

void Toggle::group(ToggleGroup* g) {
    if (auto* old = toggleGroup.Get()) old->Leave(*this);
    toggleGroup = g;
    // An inactive toggle just remembers the group; OnEnable joins it later.
    if (g && isActiveAndEnabled()) {
        g->Join(*this);
        if (on) g->SwitchedOn(*this, true);
    }
}

void Toggle::OnEnable() {
    if (auto* g = toggleGroup.Get()) g->Join(*this);
}

void Toggle::OnDisable() {
    if (auto* g = toggleGroup.Get()) g->Leave(*this);
}

void Toggle::Set(bool value, bool notify) {
    if (value == on) return;
    ToggleGroup* g = isActiveAndEnabled() ? toggleGroup.Get() : nullptr;
    if (!value && g && !g->allowSwitchOff) {
        bool othersOn = false;
        for (auto& other : g->toggles.All())
            if (Toggle* t = other.Get(); t && t != this && t->on) othersOn = true;
        if (!othersOn) return;   // the group keeps one on
    }
    // The state changes before the group acts, so listeners of the toggles going off already see
    // this one on. Its own listeners hear last.
    on = value;
    if (on && g) g->SwitchedOn(*this, notify);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) isOn(!on);
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& r : toggles.All())
        if (Toggle* t = r.Get(); t && t->on) return true;
    return false;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (auto& r : Snapshot())
        if (Toggle* t = r.Get()) t->Set(false, notify);
    allowSwitchOff = keep;
}

// A listener told of a change may switch toggles of this group on or off.
std::vector<Ref<Toggle>> ToggleGroup::Snapshot() const { return {toggles.All().begin(), toggles.All().end()}; }

void ToggleGroup::SwitchedOn(Toggle& chosen, bool notify) {
    const bool keep = allowSwitchOff;
    // Without this, Set could refuse the switch-off. The old setting is put back afterwards, so
    // nested calls from listeners unwind in order.
    allowSwitchOff = true;   // the others may go off now that one is on
    for (auto& r : Snapshot())
        if (Toggle* t = r.Get(); t && t != &chosen && t->on) t->Set(false, notify);
    allowSwitchOff = keep;
}

}  // namespace engine::ui
