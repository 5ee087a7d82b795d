#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Sprite.h"
#include "game/hunt/animals/AnimalType.h"
#include "game/interface/quests/QuestType.h"

namespace hunt {

// One quest of the catalogue, with its saved progress and completion time. The progress lives
// under the hash of the id; the completion time, as decimal ticks, under that key's text followed
// by "_completed" (not hashed again).
struct Quest {
    static constexpr int32_t COMPLETED = -1;   // the saved progress of a finished quest
    static constexpr const char* COMPLETED_SUFFIX = "_completed";
    // The single-precision factor from hours to ticks; part of how the lock has always been reckoned.
    static constexpr float TICKS_PER_HOUR = 3.6e10f;

    std::string id;
    bool localized = false;   // nameFormat and description are localisation ids
    std::string nameFormat = "Smite {0} animals";
    std::string description;
    engine::Ref<engine::ui::Sprite> icon;
    QuestType type = QuestType::KILL;
    int32_t count = 1;
    std::vector<AnimalType> targets;   // KILL and CATCH only
    int32_t reward = 100;
    bool single = false;              // once completed, never available again
    bool lockAfterComplete = true;    // once completed, locked for lockHours
    float lockHours = 24;

    std::string Key() const;            // the progress key
    std::string CompletedKey() const;   // the completion time key

    int32_t CompletedCount() const;   // the saved progress; 0 when never started
    bool Completed() const { return CompletedCount() == COMPLETED; }
    std::string NameFormat() const;
    std::string Description() const;
    std::string Name() const;   // NameFormat with count as argument 0
    // The saved completion time in ticks; 0 when none, or when the saved text is not a number.
    int64_t LastCompletedDate() const;
    int64_t LockTicks() const;     // lockHours in ticks, saturating
    int64_t UnlockTicks() const;   // LastCompletedDate + LockTicks, saturating
    bool Available() const;
    bool IsTarget(AnimalType animal) const;

    void Start() const;        // progress 0
    void ApplyCount() const;   // one more, only while the quest runs and is short of its count
    void Complete() const;     // progress -1 and the completion time now

    static int64_t LockTicksOf(float hours);

    // Raised after a quest's saved progress changed (taken, counted, completed), with the quest.
    static inline engine::Event<const Quest&> onProgressSaved{"Quest.onProgressSaved"};

    static void Describe(engine::FieldTable<Quest>& t);
};

}  // namespace hunt
