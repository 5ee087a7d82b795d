/*
 * Compares the kills of one animal kind with countToUnlock on each enable and, while locked,
 * writes the progress text.
 */
#include "game/interface/stats/AnimalLockerBehaviour.h"

#include "engine/core/TextFormat.h"
#include "game/interface/common/LangText.h"
#include "game/interface/stats/UserStatistics.h"

namespace hunt {

// With countToUnlock at 3, two kills still lock and the third opens.
bool AnimalLockerBehaviour::IsLocked() { return UserStatistics::GetKilledAnimals(animal) < countToUnlock; }

void AnimalLockerBehaviour::OnEnable() {
    // Runs first so the events and the button are handled even when no text is assigned.
    LockerBehaviour::OnEnable();
    auto* label = text.Get();
    if (!label) return;
    if (IsLocked())
        label->text = engine::FormatText(LangTextOrId(formatLocalizedId),
                                         {UserStatistics::KindName(animal), UserStatistics::GetKilledAnimals(animal), countToUnlock});
    else
        label->text.clear();
}

}  // namespace hunt
