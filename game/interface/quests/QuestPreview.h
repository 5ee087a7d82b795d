#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "game/interface/quests/QuestPreviewHolder.h"
#include "game/interface/quests/QuestsUIController.h"

namespace hunt {

// A single quest card outside the board's row, for the quest `questId`; its buttons act through
// the board of the scene. It has no countdown.
class QuestPreview : public engine::Behaviour {
    ENGINE_TYPE(QuestPreview, engine::Behaviour)
public:
    std::string questId;
    engine::Ref<QuestsUIController> questUI;
    engine::Ref<QuestPreviewHolder> h;

    static void Describe(engine::FieldTable<QuestPreview>& t) { t.Field("questId", &QuestPreview::questId); }

protected:
    void OnEnable() override;
};

}  // namespace hunt
