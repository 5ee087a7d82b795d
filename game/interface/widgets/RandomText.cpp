/*
 * Puts one randomly drawn entry on the object's Text component; draws are independent, so the same
 * entry may come up twice running.
 */
#include "game/interface/widgets/RandomText.h"

#include "engine/core/Random.h"
#include "engine/ui/Text.h"

namespace hunt {

void RandomText::RefreshText() {
    auto* text = GetComponent<engine::ui::Text>();
    if (!text) return;
    if (texts.empty()) {
        text->text.clear();
        return;
    }
    const int index = engine::Random::Range(0, static_cast<int>(texts.size()));
    text->text = texts[static_cast<size_t>(engine::Math::Clamp(index, 0, static_cast<int>(texts.size()) - 1))];
}

}  // namespace hunt
