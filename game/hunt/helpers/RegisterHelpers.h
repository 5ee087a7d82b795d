#pragma once

namespace hunt {

// Makes the scene helpers (timers, randomisers, cameras, render chores) known to scene, template
// and resource files. Safe to call more than once.
void RegisterHelperTypes();

}  // namespace hunt
