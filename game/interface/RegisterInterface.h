#pragma once

namespace hunt {

// Makes the interface's components and settings known to scene, template and resource files.
// Safe to call more than once.
void RegisterInterfaceTypes();

}  // namespace hunt
