#pragma once

namespace hunt {

// Makes the guns, the player's body and input, the traps and their kits known to scene and
// template files. Safe to call more than once.
void RegisterPlayerTypes();

}  // namespace hunt
