#include "game/interface/quests/QuestPreview.h"

#include "engine/core/Runtime.h"

namespace hunt {

void QuestPreview::OnEnable() {
    h = GetComponent<QuestPreviewHolder>();
    questUI = engine::FindObjectOfType<QuestsUIController>();
    Quests* catalogue = Quests::Instance();
    const Quest* quest = catalogue ? catalogue->findById(questId) : nullptr;
    auto* card = h.Get();
    // A missing quest leaves the card as the scene made it.
    if (!quest || !card) return;
    const Quest* active = catalogue->ActiveQuest();
    card->Fill(*quest, active, QuestsUIController::ActionsFor(questUI, questId, active));
}

}  // namespace hunt
