#pragma once

namespace hunt {

// The lockers, the kill statistics, the hunt's tally and the menu badges.
void RegisterStatsTypes();

}  // namespace hunt
