#pragma once

namespace hunt {

// Makes the music components known to scene, template and resource files. Safe to call more than
// once.
void RegisterSoundTypes();

}  // namespace hunt
