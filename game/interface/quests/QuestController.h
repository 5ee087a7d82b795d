#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Text.h"
#include "game/interface/quests/Quests.h"

namespace hunt {

class Animal;
class Bullet;
class Trap;
class AttackEntity;

// The HUD's quest tracker: counts the hunt's events for the active quest (or one fixed quest) and
// offers its reward once the count is reached.
class QuestController : public engine::Behaviour {
    ENGINE_TYPE(QuestController, engine::Behaviour)
public:
    struct UIHolder {
        engine::Ref<engine::GameObject> main;
        engine::Ref<engine::GameObject> success;
        engine::Ref<engine::GameObject> progressUI;
        engine::Ref<engine::ui::Text> title;   // left as the scene sets it
        engine::Ref<engine::ui::Text> name;
        engine::Ref<engine::ui::Text> progress;
        engine::Ref<engine::ui::Text> reward;

        static void Describe(engine::FieldTable<UIHolder>& t) {
            t.Field("main", &UIHolder::main).Field("success", &UIHolder::success).Field("progressUI", &UIHolder::progressUI);
            t.Field("title", &UIHolder::title).Field("name", &UIHolder::name).Field("progress", &UIHolder::progress);
            t.Field("reward", &UIHolder::reward);
        }
    };

    UIHolder ui;
    bool customQuest = false;   // follow questId instead of the active quest
    std::string questId;

    // The tracked quest, or none.
    const Quest* activeQuest() const;
    int questCompletedCount = 0;   // the tracked quest's progress as last read

    // The collect button: pays the tracked quest once its count is reached and it is the active one.
    void CompleteQuest();

    static void Describe(engine::FieldTable<QuestController>& t) {
        t.Field("ui", &QuestController::ui).Field("customQuest", &QuestController::customQuest);
        t.Field("questId", &QuestController::questId);
        t.Method("CompleteQuest", &QuestController::CompleteQuest);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnGUI() override;

private:
    void Count();
    void OnAnimalHit(Animal& animal);
    void OnAnimalPickedUp(Animal& animal);
    void OnTrapActivated(AttackEntity& entity);

    engine::Ref<Quests> quests;
    std::string trackedId;
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace hunt
