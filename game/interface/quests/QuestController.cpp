/*
 * Follows one quest through the hunt: OnEnable picks its id and subscribes to the global events,
 * the handlers filter them by quest type, and Count saves the progress. OnGUI draws from the
 * cached questCompletedCount, so it does not read the saved progress on each call. When the cached
 * count reaches the goal the success part appears, and CompleteQuest then checks the saved state
 * again before paying.
 */
#include "game/interface/quests/QuestController.h"

#include "engine/core/Runtime.h"
#include "engine/core/TextFormat.h"
#include "game/hunt/animals/Animal.h"
#include "game/hunt/animals/AnimalAttackEntity.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "game/services/analytics/AnalyticsEvent.h"

namespace hunt {
namespace {

void Show(engine::GameObject* part, bool shown) {
    if (part) part->SetActive(shown);
}
void SetText(engine::ui::Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

// Looks the quest up by id on each call instead of keeping a pointer; the result is null without a
// catalogue or with an id it does not hold.
const Quest* QuestController::activeQuest() const {
    const Quests* catalogue = quests.Get();
    return catalogue ? catalogue->findById(trackedId) : nullptr;
}

void QuestController::OnEnable() {
    quests = Quests::Instance();
    // Chosen only here: a change of the active quest is not followed until the tracker is enabled
    // again.
    trackedId = customQuest ? questId : PlayerInfo::ActiveQuest();
    const Quest* quest = activeQuest();
    questCompletedCount = quest ? quest->CompletedCount() : 0;
    Show(ui.main.Get(), quest != nullptr);
    if (quest) {
        Show(ui.success.Get(), false);
        Show(ui.progressUI.Get(), true);
        SetText(ui.reward.Get(), std::to_string(quest->reward));
    }
    // The handlers capture this, so the list is emptied here and in OnDisable; a second enable
    // must not count an event twice.
    subscriptions.clear();
    subscriptions.push_back(GlobalEvents::onAnimalHit.Subscribe([this](Animal& a, Bullet&) { OnAnimalHit(a); }));
    subscriptions.push_back(GlobalEvents::onAnimalPickedUp.Subscribe([this](Animal& a) { OnAnimalPickedUp(a); }));
    subscriptions.push_back(GlobalEvents::onTrapActivated.Subscribe([this](Trap&, AttackEntity& e) { OnTrapActivated(e); }));
    // Left until last, so that an OnDisable it brings about also clears the subscriptions just
    // made.
    if (!quest) gameObject().SetActive(false);
}

void QuestController::OnDisable() { subscriptions.clear(); }

// Callers must have checked that activeQuest() is not null. The progress is read back because
// ApplyCount may have refused to add one.
void QuestController::Count() {
    const Quest* quest = activeQuest();
    quest->ApplyCount();
    questCompletedCount = quest->CompletedCount();
}

void QuestController::OnAnimalHit(Animal& animal) {
    const Quest* quest = activeQuest();
    // A hit that leaves the animal alive does not count.
    if (quest && quest->type == QuestType::KILL && animal.IsDead() && quest->IsTarget(animal.animalType)) Count();
}

void QuestController::OnAnimalPickedUp(Animal& animal) {
    const Quest* quest = activeQuest();
    if (quest && quest->type == QuestType::CATCH && quest->IsTarget(animal.animalType)) Count();
}

void QuestController::OnTrapActivated(AttackEntity& entity) {
    const Quest* quest = activeQuest();
    if (!quest || quest->type != QuestType::TRAP_KILL) return;
    // The trapped entity need not be an animal. Targets are not consulted: any dead animal counts
    // for TRAP_KILL.
    auto* target = dynamic_cast<AnimalAttackEntity*>(&entity);
    Animal* animal = target ? target->selfAnimal() : nullptr;
    if (animal && animal->IsDead()) Count();
}

void QuestController::OnGUI() {
    const Quest* quest = activeQuest();
    if (!quest) {
        Show(ui.main.Get(), false);
        return;
    }
    if (questCompletedCount < quest->count) {
        SetText(ui.name.Get(), quest->Name());
        SetText(ui.progress.Get(), engine::FormatText("{0} / {1}", {questCompletedCount, quest->count}));
        return;
    }
    auto* success = ui.success.Get();
    // The switch to the success part is done once; later calls stop here while it is active.
    if (success && success->activeSelf()) return;
    Show(success, true);
    Show(ui.progressUI.Get(), false);
    SetText(ui.name.Get(), "");
    SetText(ui.progress.Get(), "");
}

void QuestController::CompleteQuest() {
    const Quest* quest = activeQuest();
    if (!quest) return;
    // Collecting twice, or before the count is reached, or a quest no longer active, pays nothing.
    if (quest->CompletedCount() < quest->count || PlayerInfo::ActiveQuest() != quest->id) return;
    const std::string id = quest->id;
    // Saved before the payment: progress becomes -1, which is below count, so another press fails
    // the check above.
    quest->Complete();
    if (auto* wallet = engine::FindObjectOfType<PlayerMoney>()) wallet->AddMoney(quest->reward, true);
    PlayerInfo::SetActiveQuest("");
    gameObject().SetActive(false);
    SendAnalyticsEvent(AnalyticsEvent::QUEST_FINISH, {{"quest", id}});
}

}  // namespace hunt
