/*
 * Adds the quest types to the engine's type registry from one function, so the program makes a
 * single call for the quest interface and only this place changes when a quest type is added.
 */
#include "game/interface/quests/RegisterQuests.h"

#include "engine/core/Type.h"
#include "game/interface/quests/QuestController.h"
#include "game/interface/quests/QuestPreview.h"
#include "game/interface/quests/QuestPreviewHolder.h"
#include "game/interface/quests/Quests.h"
#include "game/interface/quests/QuestsUIController.h"

namespace hunt {

void RegisterQuestTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Add<Quests>();
    TypeRegistry::Add<QuestPreviewHolder>();
    TypeRegistry::Add<QuestsUIController>();
    TypeRegistry::Add<QuestPreview>();
    TypeRegistry::Add<QuestController>();
}

}  // namespace hunt
