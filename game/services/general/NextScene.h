#pragma once

namespace hunt {

// Loads the scene after `buildIndex` in the build list with the direct load (not through the
// preloader); a scene at the end of the list has none: one warning, nothing loaded.
void LoadNextScene(int buildIndex);

}  // namespace hunt
