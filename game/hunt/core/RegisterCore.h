#pragma once

namespace hunt {

// Makes the hunt core's components and catalogues known to scene, template and resource files.
// Safe to call more than once.
void RegisterCoreTypes();

}  // namespace hunt
