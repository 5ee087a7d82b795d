#pragma once

namespace hunt {

// The ads front's and the rewarded-ad buttons' types, for scenes.
void RegisterAdsTypes();

}  // namespace hunt
