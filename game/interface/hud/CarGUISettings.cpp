/*
 * Turns the saved steering number into the vehicle kit's two static switches. The choice is read
 * on every enable and written back by ApplySettings, so the switches follow the preference even
 * when no settings panel is opened.
 */
#include "game/interface/hud/CarGUISettings.h"

#include "engine/data/Prefs.h"
#include "engine/kits/VehicleControls.h"
#include "game/interface/hud/FPSGUISettings.h"

namespace hunt {

bool CarGUISettings::CanShow() { return FPSGUISettings::CanShow(); }

void CarGUISettings::OnEnable() {
    auto& prefs = engine::Prefs::Current();
    // Must come before ApplySettings, which writes the key: afterwards a first run could not be
    // told from a later one.
    if (!prefs.HasKey(STEERING_KEY) && showOnStart && CanShow()) onSettingsShown.Invoke();
    ApplySettings(prefs.GetInt(STEERING_KEY, TILT));
}

void CarGUISettings::ApplySettings(int num) {
    engine::Prefs::Current().SetInt(STEERING_KEY, num);
    using engine::kits::VehicleControls;
    switch (num) {
        case TILT: VehicleControls::tiltSteering = true; VehicleControls::steeringWheel = false; break;
        case BUTTONS: VehicleControls::tiltSteering = false; VehicleControls::steeringWheel = false; break;
        case WHEEL: VehicleControls::tiltSteering = false; VehicleControls::steeringWheel = true; break;
        default: break;   // an unknown saved mode leaves the kit as it is
    }
}

}  // namespace hunt
