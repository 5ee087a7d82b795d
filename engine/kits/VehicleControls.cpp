/*
 * Holds the single shared copy of the input switches. Reset repeats the initial values below, so
 * change both together.
 */
#include "engine/kits/VehicleControls.h"

namespace engine::kits {

VehicleControls::ControlMode VehicleControls::controlMode = VehicleControls::ControlMode::Keyboard;
bool VehicleControls::tiltSteering = false;
bool VehicleControls::steeringWheel = false;

void VehicleControls::Reset() {
    controlMode = ControlMode::Keyboard;
    tiltSteering = false;
    steeringWheel = false;
}

}  // namespace engine::kits
