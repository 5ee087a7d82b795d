#pragma once

namespace hunt {

// Makes the world's components (day cycle, sky, water, under-water look, camera follower, camp
// fires, dead hunters) known to scene, template and resource files. Safe to call more than once.
void RegisterWorldTypes();

}  // namespace hunt
