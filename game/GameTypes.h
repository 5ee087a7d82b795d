#pragma once

namespace hunt {

// Makes every engine and game type known to the scene, template and resource files.
void RegisterAllTypes();

// Puts the game's state of one run that lives beside its scenes (the ads front's start-up, the
// memory figures of the ads policy, the remote texts' flag) back to a fresh start, for another run
// in the same process.
void ResetRunState();

}  // namespace hunt
