#pragma once

namespace hunt {

// Makes the hunt scene controller known to scene files. Safe to call more than once.
void RegisterControllerTypes();

}  // namespace hunt
