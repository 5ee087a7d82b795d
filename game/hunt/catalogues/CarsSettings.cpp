/*
 * Holds the garage's cars and trailers as a catalogue loaded on first use, with lookups by id. The
 * records carry the game data, while the unlocked state lives in SavedFlag under each id, so
 * reading or setting it leaves the record unchanged. Instance goes through CommonSettings, which
 * runs ReportUnusableData once after a load.
 */
#include "game/hunt/catalogues/CarsSettings.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/hunt/catalogues/CommonSettings.h"
#include "game/hunt/catalogues/SavedFlag.h"

namespace hunt {

engine::Ref<CarsSettings> CarsSettings::instance;

// The id alone selects the flag, so records sharing an id, including those left at UNDEFINED,
// unlock together.
bool CarState::Unlocked() const { return SavedFlag::IsSet(id); }
void CarState::SetUnlocked(bool) const { SavedFlag::Store(id, true); }

void CarState::Describe(engine::FieldTable<CarState>& t) {
    // These strings are the names used in the data; "template" is a C++ keyword, hence the
    // member's trailing underscore.
    t.Field("name", &CarState::name)
        .Field("localizedId", &CarState::localizedId)
        .Field("id", &CarState::id)
        .Field("template", &CarState::template_)
        .Field("garageTemplate", &CarState::garageTemplate)
        .Field("tonnage", &CarState::tonnage)
        .Field("lockType", &CarState::lockType)
        .Field("cost", &CarState::cost)
        .Field("achievement", &CarState::achievement);
}

bool TrailerState::Unlocked() const { return SavedFlag::IsSet(id); }
void TrailerState::SetUnlocked(bool) const { SavedFlag::Store(id, true); }

void TrailerState::Describe(engine::FieldTable<TrailerState>& t) {
    t.Field("name", &TrailerState::name)
        .Field("id", &TrailerState::id)
        .Field("localized", &TrailerState::localized)
        .Field("localizedId", &TrailerState::localizedId)
        .Field("icon", &TrailerState::icon)
        .Field("template", &TrailerState::template_)
        .Field("garageTemplate", &TrailerState::garageTemplate)
        .Field("additionalTonnage", &TrailerState::additionalTonnage)
        .Field("lockType", &TrailerState::lockType)
        .Field("cost", &TrailerState::cost);
}

CarsSettings* CarsSettings::Instance() { return CommonSettings::LoadCatalogue(instance, FILE_NAME); }

// Private, but reached through the friend declaration: without it the requires check in
// LoadCatalogue would turn false and the report would silently stop.
void CarsSettings::ReportUnusableData() const {
    for (size_t i = 0; i < cars.size(); ++i) {
        // Naming the record by index, as in cars[0], tells apart records whose ids are equal.
        const std::string record = fmt::format("cars[{}]", i);
        CommonSettings::WarnIfNegative(FILE_NAME, record, cars[i].id, "tonnage", cars[i].tonnage);
        CommonSettings::WarnIfNegative(FILE_NAME, record, cars[i].id, "cost", cars[i].cost);
    }
    for (size_t i = 0; i < trailers.size(); ++i) {
        const std::string record = fmt::format("trailers[{}]", i);
        CommonSettings::WarnIfNegative(FILE_NAME, record, trailers[i].id, "additionalTonnage", trailers[i].additionalTonnage);
        CommonSettings::WarnIfNegative(FILE_NAME, record, trailers[i].id, "cost", trailers[i].cost);
    }
}

const CarState* CarsSettings::FindById(const std::string& id) const {
    // With duplicate ids the first in list order wins. The returned pointer points into the
    // vector, so changing the list can invalidate it.
    auto it = std::find_if(cars.begin(), cars.end(), [&](const CarState& c) { return c.id == id; });
    return it == cars.end() ? nullptr : &*it;
}

const TrailerState* CarsSettings::FindTrailerById(const std::string& id) const {
    auto it = std::find_if(trailers.begin(), trailers.end(), [&](const TrailerState& t) { return t.id == id; });
    return it == trailers.end() ? nullptr : &*it;
}

}  // namespace hunt
