/*
 * Shows a menu badge while the current size of a catalogue differs from the size saved when it was
 * last viewed. Each View method saves one current size and then refreshes all the badges, which
 * clears its own. The quest badge can also stay lit for a reason that viewing does not remove.
 */
#include "game/interface/stats/UpdateUI.h"

#include "engine/data/Prefs.h"
#include "game/hunt/catalogues/CarsSettings.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/interface/quests/Quests.h"

namespace hunt {
namespace {

// Sizes are saved as ints, so a larger one is held at INT32_MAX instead of wrapping to a negative
// number.
int Size(size_t n) { return n > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(n); }
int GunsSize() {
    auto* guns = ZavuravGunsSettings::Instance();
    // A missing catalogue counts as empty.
    return guns ? Size(guns->guns.size()) : 0;
}
int CarsSize() {
    auto* cars = CarsSettings::Instance();
    return cars ? Size(cars->cars.size()) : 0;
}
int TrailersSize() {
    auto* cars = CarsSettings::Instance();
    return cars ? Size(cars->trailers.size()) : 0;
}
int QuestsSize() {
    auto* quests = Quests::Instance();
    return quests ? Size(quests->quests.size()) : 0;
}
// A key never saved reads as 0, so a catalogue that holds anything is badged until its first
// viewing.
int Saved(const char* key) { return engine::Prefs::Current().GetInt(key, 0); }
void Show(engine::ui::Image* badge, bool shown) {
    if (badge) badge->gameObject().SetActive(shown);
}

}  // namespace

void UpdateUI::View(const char* key, int size) {
    engine::Prefs::Current().SetInt(key, size);
    Refresh();
}

void UpdateUI::ViewGunsUpdate() { View(GUNS_COUNT, GunsSize()); }
void UpdateUI::ViewCarsUpdate() { View(CARS_COUNT, CarsSize()); }
void UpdateUI::ViewQuestsUpdate() { View(QUESTS_COUNT, QuestsSize()); }
void UpdateUI::ViewLevelsUpdate() { View(LEVELS_COUNT, levelsCount); }
void UpdateUI::ViewTrailersUpdate() { View(TRAILERS_COUNT, TrailersSize()); }

void UpdateUI::Refresh() {
    bool questWaits = Saved(QUESTS_COUNT) != QuestsSize();
    if (!questWaits) {
        auto* quests = Quests::Instance();
        const Quest* active = quests ? quests->ActiveQuest() : nullptr;
        // An active quest that has reached its count but is not yet marked completed keeps the
        // badge on: 5 of 5 lights it, 4 of 5 does not.
        questWaits = active && active->CompletedCount() == active->count && !active->Completed();
    }
    Show(questUpdateImage.Get(), questWaits);
    // Any difference counts, not just growth: with 12 saved, both 13 and 11 show the badge.
    Show(carsUpdateImage.Get(), Saved(CARS_COUNT) != CarsSize());
    Show(gunsUpdateImage.Get(), Saved(GUNS_COUNT) != GunsSize());
    Show(levelsUpdateImage.Get(), Saved(LEVELS_COUNT) != levelsCount);
    Show(trailersUpdateImage.Get(), Saved(TRAILERS_COUNT) != TrailersSize());
}

}  // namespace hunt
