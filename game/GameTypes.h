#pragma once

namespace hunt {

// Makes every engine and game type known to the scene, template and resource files.
void RegisterAllTypes();

}  // namespace hunt
