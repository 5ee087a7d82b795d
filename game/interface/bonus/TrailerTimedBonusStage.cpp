#include "game/interface/bonus/TrailerTimedBonusStage.h"

#include "game/hunt/catalogues/CarsSettings.h"
#include "game/interface/common/LangText.h"

namespace hunt {
namespace {

const TrailerState* FindTrailer(const std::string& id) {
    auto* cars = CarsSettings::Instance();
    return cars ? cars->FindTrailerById(id) : nullptr;
}

}  // namespace

void TrailerTimedBonusStage::OnEnable() {
    if (const TrailerState* trailer = FindTrailer(trailerId))
        ShowItem(trailer->icon, trailer->localized ? LangTextOrId(trailer->localizedId) : trailer->name);
}

// An id the catalogue lacks unlocks nothing, and the row still moves on.
bool TrailerTimedBonusStage::OnEarn() {
    if (const TrailerState* trailer = FindTrailer(trailerId)) trailer->SetUnlocked(false);
    return true;
}

}  // namespace hunt
