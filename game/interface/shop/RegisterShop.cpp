/*
 * Adds the shop popup, both armory button holders, the stat bars and the armory controller to the
 * engine's type registry through one call, RegisterShopTypes.
 */
#include "game/interface/shop/RegisterShop.h"

#include "engine/core/Type.h"
#include "game/interface/shop/GunButtonHolder.h"
#include "game/interface/shop/GunsUIController.h"
#include "game/interface/shop/ShopBehaviour.h"
#include "game/interface/shop/StatsHolder.h"

namespace hunt {

void RegisterShopTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Add<ShopBehaviour>();
    TypeRegistry::Add<GunButtonHolder>();
    TypeRegistry::Add<GunSkinButtonHolder>();
    TypeRegistry::Add<StatsHolder>();
    TypeRegistry::Add<GunsUIController>();
}

}  // namespace hunt
