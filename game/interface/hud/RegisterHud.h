#pragma once

namespace hunt {

// Makes the HUD's components known to scene files. Safe to call more than once.
void RegisterHudTypes();

}  // namespace hunt
