#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/hunt/events/BoolEvent.h"
#include "game/interface/bonus/TimedBonusStage.h"
#include "game/interface/panels/GUIGroup.h"

namespace hunt {

// The daily bonus: a row of stages under it, one a day. A stage can be collected once more than
// 24 h passed since the last collection; 48 h or more start the row over.
class TimedBonusController : public engine::Behaviour {
    ENGINE_TYPE(TimedBonusController, engine::Behaviour)
public:
    static constexpr int64_t BONUS_PERIOD = 864'000'000'000;   // 24 h in ticks
    static constexpr const char* PREFS_TAG = "daily_bonus";
    static constexpr const char* NO_STAGES = "Daily bonus: no stages under the controller, nothing to unlock";

    engine::Ref<GUIGroup> mainUI;
    engine::Ref<engine::ui::Text> timeText;
    BoolEvent onBonusAvailable;
    std::vector<engine::Ref<TimedBonusStage>> stages;   // found when enabled, in hierarchy order

    bool IsDailyBonusAvailable() const { return available; }
    void SetDailyBonusAvailable(bool value);

    // The last collection in UTC ticks; 0 when none was saved.
    static int64_t LastBonusTime();
    static void SetLastBonusTime(int64_t ticks);
    // The saved stage as it stands, and within the stages of this row.
    static int32_t SavedBonusStage();
    int32_t BonusStage() const;
    static void SetBonusStage(int32_t stage);
    static std::string TimeKey();    // the base of the two halves of the last collection
    static std::string StageKey();
    // Now minus the last collection, saturating.
    static int64_t BonusUnlockTime();

    void UnlockStage(int32_t stage);
    void UpdateUI();
    // The countdown label for `ticks` left; empty for a negative count.
    void UpdateTimer(int64_t ticks);
    static std::string TimerText(int64_t ticks);

    static void Describe(engine::FieldTable<TimedBonusController>& t) {
        t.Field("mainUI", &TimedBonusController::mainUI).Field("timeText", &TimedBonusController::timeText);
        t.Field("onBonusAvailable", &TimedBonusController::onBonusAvailable);
        t.Method("UpdateUI", &TimedBonusController::UpdateUI);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine UpdateTimer();
    void Collected();

    bool available = false;
    // The stages that carry the collect handler, with its listener: never two on one stage, even
    // across enablings.
    std::vector<std::pair<engine::Ref<TimedBonusStage>, uint64_t>> handlers;
};

}  // namespace hunt
