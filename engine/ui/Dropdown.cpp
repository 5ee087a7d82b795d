/*
 * Clamps requested indices, and tells listeners only from SetValue.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

namespace engine::ui {

int Dropdown::Clamped(int index) const {
    if (options.empty()) return 0;
    // With 3 options, -1 becomes 0 and 7 becomes 2.
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int index) {
    if (options.empty()) return;   // nothing to choose
    const int next = Clamped(index);
    if (next == selected) return;
    // Stored first, so listeners read the new choice from value().
    selected = next;
    onValueChanged.Invoke(selected);
}

void Dropdown::SetValueWithoutNotify(int index) { selected = Clamped(index); }

}  // namespace engine::ui
