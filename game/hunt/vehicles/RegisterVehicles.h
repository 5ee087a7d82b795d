#pragma once

namespace hunt {

// Makes the car, trailer and trunk parts and the vehicle kit known to scene and template files.
// Safe to call more than once.
void RegisterVehicleTypes();

}  // namespace hunt
