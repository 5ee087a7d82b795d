#include "game/hunt/world/DeadHunter.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/data/Prefs.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/services/gameservices/GameServicesInstance.h"

namespace hunt {

bool DeadHunter::Finded() const { return engine::Prefs::Current().GetInt(prefsTag, 0) == 1; }
void DeadHunter::Finded(bool value) { engine::Prefs::Current().SetInt(prefsTag, value ? 1 : 0); }

void DeadHunter::OnEnable() {
    if (Finded()) onFinded.Invoke();
}

void DeadHunter::Interact() {
    if (Finded()) return;   // found before: no second reward, no second achievement
    Finded(true);
    onFinded.Invoke();
    if (auto* wallet = engine::FindObjectOfType<PlayerMoney>())
        wallet->AddMoney(engine::Random::Range(MIN_REWARD, MAX_REWARD));
    // Without a live game-services front the find is still recorded.
    if (auto* services = GameServicesInstance::Instance()) services->UnlockAchievement(achievement);
}

}  // namespace hunt
