#include "game/interface/bonus/CarTimedBonusStage.h"

#include "game/hunt/catalogues/CarsSettings.h"

namespace hunt {

// An id the catalogue lacks unlocks nothing, and the row still moves on.
bool CarTimedBonusStage::OnEarn() {
    auto* cars = CarsSettings::Instance();
    if (const CarState* car = cars ? cars->FindById(carId) : nullptr) car->SetUnlocked(false);
    return true;
}

}  // namespace hunt
