/*
 * Draws one quest card from the quest's saved state and the active quest. Fill works out which
 * panels fit that state, then replaces the button callbacks with those it was handed. It keeps
 * neither quest nor active, so the card changes only when its owner calls Fill again. Parts left
 * unset in the scene are skipped by the small helpers.
 */
#include "game/interface/quests/QuestPreviewHolder.h"

#include "engine/core/TextFormat.h"
#include "game/interface/quests/Quest.h"

namespace hunt {
namespace {

void Show(engine::GameObject* part, bool shown) {
    if (part) part->SetActive(shown);
}
// Switches the component's whole game object, not just the component.
void Show(engine::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}
void SetText(engine::ui::Text* label, std::string text) {
    if (label) label->text = std::move(text);
}
void Bind(engine::ui::Button* button, std::function<void()> action) {
    if (!button) return;
    // Cards are filled again and again; without this each fill would add a listener and one press
    // would act several times. An empty action leaves the button with none.
    button->onClick.RemoveAllListeners();
    if (action) button->onClick.AddListener(std::move(action));
}

}  // namespace

void QuestPreviewHolder::Describe(engine::FieldTable<QuestPreviewHolder>& t) {
    t.Field("main", &QuestPreviewHolder::main)
        .Field("progress", &QuestPreviewHolder::progress)
        .Field("success", &QuestPreviewHolder::success)
        .Field("locker", &QuestPreviewHolder::locker)
        .Field("icon", &QuestPreviewHolder::icon)
        .Field("name", &QuestPreviewHolder::name)
        .Field("description", &QuestPreviewHolder::description)
        .Field("reward", &QuestPreviewHolder::reward)
        .Field("progressText", &QuestPreviewHolder::progressText)
        .Field("available", &QuestPreviewHolder::available)
        .Field("completeImage", &QuestPreviewHolder::completeImage)
        .Field("startButton", &QuestPreviewHolder::startButton)
        .Field("successButton", &QuestPreviewHolder::successButton)
        .Field("skipButton", &QuestPreviewHolder::skipButton)
        .Field("smiteImage", &QuestPreviewHolder::smiteImage)
        .Field("grabImage", &QuestPreviewHolder::grabImage);
}

void QuestPreviewHolder::Fill(const Quest& quest, const Quest* active, Actions actions) {
    const int32_t p = quest.CompletedCount();
    SetText(name.Get(), quest.Name());
    if (auto* image = icon.Get()) image->sprite = quest.icon;
    SetText(description.Get(), quest.Description());
    SetText(reward.Get(), std::to_string(quest.reward));
    SetText(progressText.Get(), engine::FormatText("{0}/{1}", {p, quest.count}));

    // Hides the member of the same name, the countdown label, which Fill does not write.
    const bool available = quest.Available();
    const bool isActive = active && active->id == quest.id;
    // The test for -1 matters: a finished quest would otherwise pass p < count and show the
    // running panel.
    const bool running = isActive && p != Quest::COMPLETED;
    // With no active quest, exactly one of main and locker shows. With one, main is hidden on
    // every card and the other quests' cards are locked.
    Show(main.Get(), available && !active);
    Show(progress.Get(), running && p < quest.count);
    // For a count of 3, progress 2 shows the running panel and 3 the collect panel.
    Show(success.Get(), running && p >= quest.count);
    Show(locker.Get(), !available || (active && !isActive));
    // Appears along with the locker, since a finished single quest is not available.
    Show(completeImage.Get(), p == Quest::COMPLETED && quest.single);
    Show(smiteImage.Get(), quest.type == QuestType::KILL);
    // A TRAP_KILL quest shows neither image.
    Show(grabImage.Get(), quest.type == QuestType::CATCH);

    Bind(startButton.Get(), std::move(actions.start));
    Bind(successButton.Get(), std::move(actions.success));
    Bind(skipButton.Get(), std::move(actions.skip));
}

}  // namespace hunt
