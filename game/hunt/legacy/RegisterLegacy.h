#pragma once

namespace hunt {

// Makes the older firearm and creatures known to scene, template and resource files. Safe to call
// more than once.
void RegisterLegacyTypes();

}  // namespace hunt
