#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Routine.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/interface/quests/QuestPreviewHolder.h"
#include "game/interface/quests/Quests.h"

namespace hunt {

// The quest board: one card per quest of the catalogue, in its order, with the lock countdowns.
class QuestsUIController : public engine::Behaviour {
    ENGINE_TYPE(QuestsUIController, engine::Behaviour)
public:
    std::vector<engine::Ref<QuestPreviewHolder>> previews;   // the cards, found when enabled
    engine::Ref<Quests> quests;
    engine::Ref<PlayerMoney> money;

    // Makes `id` the active quest and starts it.
    void StartQuest(const std::string& id);
    // Pays the active quest `id` once its count is reached, and finishes it.
    void SuccessQuest(const std::string& id);
    // Finishes the quest `id` without its reward once a rewarded ad has paid out.
    void SkipQuest(const std::string& id);
    void UpdateQuests();
    // The actions a card's buttons get for the quest `id` while `active` is the active quest: the
    // board's start and collect of that quest, and the skip of the active one.
    static QuestPreviewHolder::Actions ActionsFor(engine::Ref<QuestsUIController> board, const std::string& id,
                                                  const Quest* active);

    // "{hours}:{mm}:{ss}" of a span of ticks, hours within the day as a clock shows them.
    static std::string LockText(int64_t ticks);

    static void Describe(engine::FieldTable<QuestsUIController>& t) {
        t.Method("StartQuest", &QuestsUIController::StartQuest);
        t.Method("SuccessQuest", &QuestsUIController::SuccessQuest);
        t.Method("SkipQuest", &QuestsUIController::SkipQuest);
        t.Method("UpdateQuests", &QuestsUIController::UpdateQuests);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine UpdateTimers();
    void UpdateTimerLabels();
};

}  // namespace hunt
