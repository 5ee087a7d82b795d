/*
 * Gives out the rewards of the bonus row and fills in the stage labels. Money goes to the
 * PlayerMoney found in the scene at the moment of collecting, while items are looked up by id in
 * their catalogue each time. OnEarn's result decides whether Earn raises its events, and only the
 * money stage can answer false.
 */
#include "game/interface/bonus/TimedBonusStages.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/hunt/catalogues/CarsSettings.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/interface/common/LangText.h"

namespace hunt {
namespace {

const GunState* FindGun(const std::string& id) {
    auto* guns = ZavuravGunsSettings::Instance();
    return guns ? guns->FindById(id) : nullptr;
}
const TrailerState* FindTrailer(const std::string& id) {
    auto* cars = CarsSettings::Instance();
    return cars ? cars->FindTrailerById(id) : nullptr;
}

}  // namespace

void MoneyTimedBonus::OnEnable() {
    if (auto* label = moneyText.Get()) label->text = std::to_string(money);
}

bool MoneyTimedBonus::OnEarn() {
    auto* wallet = engine::FindObjectOfType<PlayerMoney>();
    if (!wallet) {
        engine::Log::Warning(NO_WALLET);
        return false;
    }
    wallet->AddMoney(money, true);
    return true;
}

void ItemTimedBonusStage::ShowItem(engine::Ref<engine::Texture> icon, const std::string& text) {
    if (auto* picture = image.Get()) {
        // Made on first use and refilled on later calls, so the image keeps one sprite, which the
        // stage owns.
        if (!sprite) sprite = std::make_unique<engine::ui::Sprite>();
        sprite->texture = icon;
        sprite->name = icon ? icon->name : std::string();
        picture->sprite = sprite.get();
    }
    if (auto* label = nameText.Get()) label->text = text;
}

void GunTimedBonusStage::OnEnable() {
    // With no catalogue or an unknown id ShowItem is not reached, and the picture and label keep
    // what they had.
    if (const GunState* gun = FindGun(gunId))
        ShowItem(gun->icon, gun->localized ? LangTextOrId(gun->localizedId) : gun->name);
}

// An id the catalogue lacks unlocks nothing, and the row still moves on.
bool GunTimedBonusStage::OnEarn() {
    if (const GunState* gun = FindGun(gunId)) gun->SetUnlocked(false);
    return true;
}

void TrailerTimedBonusStage::OnEnable() {
    if (const TrailerState* trailer = FindTrailer(trailerId))
        ShowItem(trailer->icon, trailer->localized ? LangTextOrId(trailer->localizedId) : trailer->name);
}

bool TrailerTimedBonusStage::OnEarn() {
    if (const TrailerState* trailer = FindTrailer(trailerId)) trailer->SetUnlocked(false);
    return true;
}

bool CarTimedBonusStage::OnEarn() {
    auto* cars = CarsSettings::Instance();
    // A missing catalogue counts like an unknown id: nothing is found, yet the stage still ends as
    // collected.
    if (const CarState* car = cars ? cars->FindById(carId) : nullptr) car->SetUnlocked(false);
    return true;
}

}  // namespace hunt
