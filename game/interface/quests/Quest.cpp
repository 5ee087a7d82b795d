/*
 * Keeps a quest's changing state in Prefs, while the struct itself holds only the catalogue's
 * settings. Progress runs from 0 up to count and then jumps to -1 on Complete, which also stores
 * the time from which the lock is reckoned. Available combines that progress, the lock and the
 * clock on every call, with nothing cached. Start, ApplyCount and Complete are const because they
 * write only to Prefs, and they raise onProgressSaved after writing.
 */
#include "game/interface/quests/Quest.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "game/hunt/prefs/GenerateTag.h"
#include "game/interface/common/LangText.h"

namespace hunt {
namespace {

constexpr const char kUnreadableDate[] = "Quest '{}' has an unreadable completion time '{}' under '{}'; it counts as 0";

// Overflow needs both operands to have the same sign, so the sign of b alone tells which limit was
// passed.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

}  // namespace

void Quest::Describe(engine::FieldTable<Quest>& t) {
    t.Field("id", &Quest::id)
        .Field("localized", &Quest::localized)
        .Field("nameFormat", &Quest::nameFormat)
        .Field("description", &Quest::description)
        .Field("icon", &Quest::icon)
        .Field("type", &Quest::type)
        .Field("count", &Quest::count)
        .Field("targets", &Quest::targets)
        .Field("reward", &Quest::reward)
        .Field("single", &Quest::single)
        .Field("lockAfterComplete", &Quest::lockAfterComplete)
        .Field("lockHours", &Quest::lockHours);
}

std::string Quest::Key() const { return GenerateTag::Key(id); }
std::string Quest::CompletedKey() const { return Key() + COMPLETED_SUFFIX; }

int32_t Quest::CompletedCount() const { return engine::Prefs::Current().GetInt(Key(), 0); }

std::string Quest::NameFormat() const { return localized ? LangTextOrId(nameFormat) : nameFormat; }
std::string Quest::Description() const { return localized ? LangTextOrId(description) : description; }
// With the default format and a count of 5 this gives "Smite 5 animals".
std::string Quest::Name() const { return engine::FormatText(NameFormat(), {count}); }

int64_t Quest::LastCompletedDate() const {
    const std::string key = CompletedKey();
    const std::string text = engine::Prefs::Current().GetString(key, "0");
    int64_t ticks = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, ticks);
    // The whole text must be one number in range: "12a" stops before the end and is refused. A
    // missing entry reads as "0" and passes without a warning.
    if (error != std::errc{} || at != end) {
        engine::Log::Warning(fmt::format(kUnreadableDate, id, text, key));
        return 0;
    }
    return ticks;
}

int64_t Quest::LockTicksOf(float hours) {
    const float ticks = hours * TICKS_PER_HOUR;   // in single precision, as saved locks were made
    // NaN would fail both range tests below and reach the cast, which is undefined for it.
    if (std::isnan(ticks)) return 0;
    // 2^63 is exactly a float; anything at or beyond it saturates.
    if (ticks >= 9.2233720368547758e18f) return std::numeric_limits<int64_t>::max();
    if (ticks <= -9.2233720368547758e18f) return std::numeric_limits<int64_t>::min();
    // Drops any fraction. The float factor is slightly under 3.6e10, so 24 hours give 863999950848
    // ticks, 49152 fewer than the exact product.
    return static_cast<int64_t>(ticks);
}

int64_t Quest::LockTicks() const { return LockTicksOf(lockHours); }
int64_t Quest::UnlockTicks() const { return SaturatingAdd(LastCompletedDate(), LockTicks()); }

bool Quest::Available() const {
    if (!Completed()) return true;
    // Tested before the lock settings, so a finished single quest stays unavailable whatever its
    // lockHours.
    if (single) return false;
    if (!lockAfterComplete) return true;
    return engine::Time::UtcNowTicks() >= UnlockTicks();
}

bool Quest::IsTarget(AnimalType animal) const { return std::find(targets.begin(), targets.end(), animal) != targets.end(); }

void Quest::Start() const {
    // Also overwrites the -1 of an earlier completion. The old completion time stays saved, but
    // Available ignores it until the quest is completed again.
    engine::Prefs::Current().SetInt(Key(), 0);
    onProgressSaved.Raise(*this);
}

void Quest::ApplyCount() const {
    const int32_t progress = CompletedCount();
    // A finished quest (-1) is never revived by a late event.
    if (progress < 0 || progress >= count) return;
    engine::Prefs::Current().SetInt(Key(), progress + 1);
    onProgressSaved.Raise(*this);
}

void Quest::Complete() const {
    engine::Prefs::Current().SetInt(Key(), COMPLETED);
    // Both values are written before the event, so a listener never sees -1 with the previous
    // completion time.
    engine::Prefs::Current().SetString(CompletedKey(), std::to_string(engine::Time::UtcNowTicks()));
    onProgressSaved.Raise(*this);
}

}  // namespace hunt
