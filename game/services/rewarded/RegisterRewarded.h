#pragma once

namespace hunt {

// The rewarded-ad buttons' types, for scenes.
void RegisterRewardedTypes();

}  // namespace hunt
