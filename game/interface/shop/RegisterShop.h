#pragma once

namespace hunt {

// The armory's and the shop's component types.
void RegisterShopTypes();

}  // namespace hunt
