#pragma once

namespace Ondri {

// Makes the scene loader and the localisation types (with the interface widgets they sit on)
// known to scene, template and resource files. Safe to call more than once.
void RegisterTypes();

}  // namespace Ondri
