#pragma once

namespace hunt {

// Makes the remote setup, the ads, tuning and cross-promotion stores and their settings, and the
// cross-promotion display, known to scene and resource files. Safe to call more than once.
void RegisterRemoteServiceTypes();

}  // namespace hunt
