/*
 * Runs the quest board: cards found among the children are paired by position with the catalogue's
 * quests. Button presses come back through the callbacks made by ActionsFor, change the profile's
 * active quest and the saved progress, and end in UpdateQuests, which fills every card afresh.
 * Separately, a coroutine rewrites the countdown labels once a second without touching the panels.
 * Skipping finishes later, in the callback given to the rewarded ad, and so relies on nothing of
 * the board still being there.
 */
#include "game/interface/quests/QuestsUIController.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/services/ads/AdsStarter.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "game/services/analytics/AnalyticsEvent.h"

namespace hunt {
namespace {

void Send(const char* event, const std::string& id) {
    SendAnalyticsEvent(event, {{"quest", id}});
}

// The quest named by `id`, or none with a line saying so.
const Quest* FindQuest(Quests* catalogue, const std::string& id) {
    const Quest* quest = catalogue ? catalogue->findById(id) : nullptr;
    if (!quest) engine::Log::Warning(std::string(Quests::NOT_FOUND) + id);
    return quest;
}

}  // namespace

void QuestsUIController::OnEnable() {
    quests = Quests::Instance();
    money = engine::FindObjectOfType<PlayerMoney>();
    previews.clear();
    // The order found here decides which quest each card shows.
    for (auto* card : GetComponentsInChildren<QuestPreviewHolder>(true)) previews.emplace_back(card);

    if (auto* scroll = GetComponentInChildren<engine::ui::ScrollRect>(true)) {
        const int active = quests ? quests->IndexOf(PlayerInfo::ActiveQuest()) : -1;
        auto* content = scroll->content.Get();
        const int cards = content ? content->transform().childCount() : 0;
        // The check on cards keeps an empty content from dividing by zero.
        if (cards > 0) scroll->horizontalNormalizedPosition(static_cast<float>(active) / static_cast<float>(cards));
    }
    UpdateQuests();
    StartCoroutine(UpdateTimers());
}

// Ends UpdateTimers, whose loop has no exit of its own; OnEnable starts a new one.
void QuestsUIController::OnDisable() { StopAllCoroutines(); }

void QuestsUIController::StartQuest(const std::string& id) {
    const Quest* quest = FindQuest(quests.Get(), id);
    if (!quest) return;
    // Made active before Start raises onProgressSaved, so listeners already see this quest as the
    // active one.
    PlayerInfo::SetActiveQuest(id);
    quest->Start();
    UpdateQuests();
    Send(AnalyticsEvent::QUEST_START, id);
}

void QuestsUIController::SuccessQuest(const std::string& id) {
    // The button's id was fixed when the card was filled, so it is compared with the profile as it
    // is now.
    if (id.empty() || id != PlayerInfo::ActiveQuest()) return;
    const Quest* quest = FindQuest(quests.Get(), id);
    // Only a quest whose count is reached pays; a finished one (-1) pays nothing twice.
    if (!quest || quest->CompletedCount() < quest->count) return;
    // Saves -1 before paying, so a repeated call is stopped by the count check above.
    quest->Complete();
    if (auto* wallet = money.Get()) wallet->AddMoney(quest->reward, true);
    PlayerInfo::SetActiveQuest("");
    UpdateQuests();
    Send(AnalyticsEvent::QUEST_FINISH, id);
}

void QuestsUIController::SkipQuest(const std::string& id) {
    if (!FindQuest(quests.Get(), id)) return;
    // The board may be gone when the reward comes: the rest is looked up then.
    engine::Ref<QuestsUIController> self(this);
    // Captures the reference and a copy of the id, not this, since the callback may outlive both
    // the board and the caller's string.
    AdsStarter::ShowRewarded([self, id] {
        Quests* catalogue = Quests::Instance();
        const Quest* quest = catalogue ? catalogue->findById(id) : nullptr;
        if (!quest) return;
        // Records a normal completion, so the lock or the single rule applies as after a success,
        // but no money is added.
        quest->Complete();
        // Another quest may have been taken meanwhile; that one stays active.
        if (PlayerInfo::ActiveQuest() == id) PlayerInfo::SetActiveQuest("");
        if (auto* board = self.Get()) board->UpdateQuests();
        Send(AnalyticsEvent::QUEST_CANCEL, id);
    });
}

QuestPreviewHolder::Actions QuestsUIController::ActionsFor(engine::Ref<QuestsUIController> board, const std::string& id,
                                                           const Quest* active) {
    // Skip acts on the quest active at this refresh, not on the card's own. Its id is copied so
    // that the callback holds no pointer into the catalogue.
    std::string skipId = active ? active->id : std::string();
    return {
        [board, id] { if (auto* b = board.Get()) b->StartQuest(id); },
        [board, id] { if (auto* b = board.Get()) b->SuccessQuest(id); },
        // With no active quest at this refresh the skip has nothing to act on.
        [board, skipId] { if (auto* b = board.Get(); b && !skipId.empty()) b->SkipQuest(skipId); },
    };
}

void QuestsUIController::UpdateQuests() {
    Quests* catalogue = quests.Get();
    const size_t count = catalogue ? catalogue->quests.size() : 0;
    // Looked up once, so all the cards are filled against the same active quest.
    const Quest* active = catalogue ? catalogue->ActiveQuest() : nullptr;
    for (size_t i = 0; i < previews.size(); ++i) {
        QuestPreviewHolder* card = previews[i].Get();
        if (!card) continue;
        // Surplus cards are hidden; surplus quests simply have no card. With 5 cards and 3 quests,
        // cards 3 and 4 go.
        if (i >= count) {
            card->gameObject().SetActive(false);
            continue;
        }
        card->gameObject().SetActive(true);
        const Quest& quest = catalogue->quests[i];
        card->Fill(quest, active, ActionsFor(engine::Ref<QuestsUIController>(this), quest.id, active));
    }
}

// With 7509 seconds left: 7509 / 3600 is 2 hours, 125 whole minutes leave 5 after % 60, and 9
// seconds remain, giving "2:05:09". Part of a second is dropped.
std::string QuestsUIController::LockText(int64_t ticks) {
    constexpr int64_t perSecond = engine::TicksPerSecond;
    const int64_t hours = ticks / (perSecond * 3600) % 24;
    const int64_t minutes = ticks / (perSecond * 60) % 60;
    const int64_t seconds = ticks / perSecond % 60;
    return engine::FormatText("{0}:{1:00}:{2:00}", {hours, minutes, seconds});
}

void QuestsUIController::UpdateTimerLabels() {
    Quests* catalogue = quests.Get();
    const size_t count = catalogue ? catalogue->quests.size() : 0;
    // Read once, so all labels count down from the same moment.
    const int64_t now = engine::Time::UtcNowTicks();
    for (size_t i = 0; i < previews.size() && i < count; ++i) {
        QuestPreviewHolder* card = previews[i].Get();
        auto* label = card ? card->available.Get() : nullptr;
        if (!label) continue;
        const Quest& quest = catalogue->quests[i];
        // Only a timed lock has an end to count towards; a finished single quest gets an empty
        // label.
        if (!quest.Available() && !quest.single && quest.lockAfterComplete) {
            int64_t left = 0;
            // UnlockTicks may already be saturated, so the difference is checked as well instead
            // of being left to overflow.
            if (__builtin_sub_overflow(quest.UnlockTicks(), now, &left)) left = std::numeric_limits<int64_t>::max();
            label->text = LockText(left);
        } else {
            label->text.clear();
        }
    }
}

engine::Routine QuestsUIController::UpdateTimers() {
    // The labels are first written a frame after the board is enabled, then about once a second.
    co_await engine::NextFrame();
    for (;;) {
        UpdateTimerLabels();
        co_await engine::WaitSeconds(1);
    }
}

}  // namespace hunt
