#include "game/services/offlineads/Three_D_Ads_Offline.h"

#include "engine/os/OperatingSystem.h"
#include "game/services/offlineads/PromotedStorePage.h"

namespace hunt {

void Three_D_Ads_Offline::OnEnable() { engine::ColliderPresses::Get(); }   // touches reach colliders from now on

// The world object names this game by its product name, where the panels' slots use the maker's.
void Three_D_Ads_Offline::OnColliderPressed() {
    PromotedStorePage::Open(packageName, engine::os::OperatingSystem::Current().Application().productName);
}

}  // namespace hunt
