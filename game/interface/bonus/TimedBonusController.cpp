#include "game/interface/bonus/TimedBonusController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "engine/data/PrefsArray.h"
#include "engine/math/Math.h"
#include "game/hunt/prefs/GenerateTag.h"

namespace hunt {

std::string TimedBonusController::TimeKey() { return GenerateTag::Key(PREFS_TAG); }
std::string TimedBonusController::StageKey() { return GenerateTag::Key(std::string(PREFS_TAG) + "_stage"); }

int64_t TimedBonusController::LastBonusTime() { return engine::PrefsArray::GetLong(TimeKey(), 0); }
void TimedBonusController::SetLastBonusTime(int64_t ticks) { engine::PrefsArray::SetLong(TimeKey(), ticks); }

int32_t TimedBonusController::SavedBonusStage() { return engine::Prefs::Current().GetInt(StageKey(), 0); }
void TimedBonusController::SetBonusStage(int32_t stage) { engine::Prefs::Current().SetInt(StageKey(), stage); }

int32_t TimedBonusController::BonusStage() const {
    // A row that lost stages since the stage was saved goes on from its last one.
    const int32_t last = static_cast<int32_t>(stages.size()) - 1;
    return std::clamp(SavedBonusStage(), 0, std::max(last, 0));
}

int64_t TimedBonusController::BonusUnlockTime() {
    int64_t elapsed = 0;
    if (__builtin_sub_overflow(engine::Time::UtcNowTicks(), LastBonusTime(), &elapsed))
        elapsed = LastBonusTime() < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return elapsed;
}

void TimedBonusController::SetDailyBonusAvailable(bool value) {
    available = value;
    onBonusAvailable.Invoke(value);
}

void TimedBonusController::OnEnable() {
    SetDailyBonusAvailable(false);
    stages.clear();
    for (auto* stage : GetComponentsInChildren<TimedBonusStage>(true)) stages.emplace_back(stage);
    if (stages.empty()) engine::Log::Warning(NO_STAGES);
    UpdateUI();
    StartCoroutine(UpdateTimer());
}

void TimedBonusController::OnDisable() { StopAllCoroutines(); }

engine::Routine TimedBonusController::UpdateTimer() {
    co_await engine::NextFrame();
    for (;;) {
        const int64_t elapsed = BonusUnlockTime();
        if (elapsed > BONUS_PERIOD && !available && !stages.empty())
            UnlockStage(elapsed < 2 * BONUS_PERIOD ? SavedBonusStage() : 0);
        // A clock set back before the last collection shows more than a day to wait.
        int64_t left = 0;
        if (__builtin_sub_overflow(BONUS_PERIOD, elapsed, &left)) left = std::numeric_limits<int64_t>::max();
        UpdateTimer(std::max<int64_t>(left, 0));
        co_await engine::WaitSeconds(1);
    }
}

std::string TimedBonusController::TimerText(int64_t ticks) {
    if (ticks < 0) return {};
    // Single precision throughout, as the countdown has always been reckoned.
    const float s = static_cast<float>(ticks) / 1e7f;
    const int hours = engine::Math::TruncToInt(s / 3600.f);
    const int minutes = engine::Math::TruncToInt(std::fmod(s, 3600.f) / 60.f);
    const int seconds = engine::Math::TruncToInt(std::fmod(s, 60.f));
    return engine::FormatText("{0}:{1:00}:{2:00}", {hours, minutes, seconds});
}

void TimedBonusController::UpdateTimer(int64_t ticks) {
    if (auto* label = timeText.Get()) label->text = TimerText(ticks);
}

void TimedBonusController::UnlockStage(int32_t stage) {
    if (stages.empty()) return;
    const int32_t last = static_cast<int32_t>(stages.size()) - 1;
    stage = std::clamp(stage, 0, last);
    SetBonusStage(stage);
    engine::Log::Info("Unlock stage " + std::to_string(stage));
    if (auto* panel = mainUI.Get(); panel && !panel->IsShown()) panel->Show();
    SetDailyBonusAvailable(true);
    UpdateUI();

    TimedBonusStage* target = stages[static_cast<size_t>(stage)].Get();
    if (!target) return;
    std::erase_if(handlers, [](const auto& h) { return !h.first.Get(); });
    for (const auto& h : handlers)
        if (h.first.Get() == target) return;
    engine::Ref<TimedBonusController> self(this);
    const uint64_t listener = target->onEarned.AddListener([self] {
        if (auto* controller = self.Get()) controller->Collected();
    });
    handlers.emplace_back(target, listener);
}

void TimedBonusController::Collected() {
    SetLastBonusTime(engine::Time::UtcNowTicks());
    const int32_t count = static_cast<int32_t>(stages.size());
    if (count > 0) SetBonusStage((BonusStage() + 1) % count);
    SetDailyBonusAvailable(false);
    UpdateUI();
}

void TimedBonusController::UpdateUI() {
    const int32_t current = BonusStage();
    for (size_t i = 0; i < stages.size(); ++i)
        if (auto* stage = stages[i].Get()) {
            const auto index = static_cast<int32_t>(i);
            stage->SetAvailable(index == current && available, index < current);
        }
}

}  // namespace hunt
