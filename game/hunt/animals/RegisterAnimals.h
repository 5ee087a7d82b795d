#pragma once

namespace hunt {

// Makes the animals, their zones and spawners, the bullets and hit zones and the kit stand-ins
// they use known to scene, template and resource files. Safe to call more than once.
void RegisterAnimalTypes();

}  // namespace hunt
