#include "game/interface/bonus/GunTimedBonusStage.h"

#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/interface/common/LangText.h"

namespace hunt {
namespace {

const GunState* FindGun(const std::string& id) {
    auto* guns = ZavuravGunsSettings::Instance();
    return guns ? guns->FindById(id) : nullptr;
}

}  // namespace

void GunTimedBonusStage::OnEnable() {
    if (const GunState* gun = FindGun(gunId))
        ShowItem(gun->icon, gun->localized ? LangTextOrId(gun->localizedId) : gun->name);
}

// An id the catalogue lacks unlocks nothing, and the row still moves on.
bool GunTimedBonusStage::OnEarn() {
    if (const GunState* gun = FindGun(gunId)) gun->SetUnlocked(false);
    return true;
}

}  // namespace hunt
