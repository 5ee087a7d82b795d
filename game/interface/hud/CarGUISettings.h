#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"

namespace hunt {

// The player's choice of steering: tilt, buttons or the on-screen wheel, saved across runs.
class CarGUISettings : public engine::Behaviour {
    ENGINE_TYPE(CarGUISettings, engine::Behaviour)
public:
    static constexpr const char* STEERING_KEY = "car_gui_settings";
    enum Steering { TILT = 0, BUTTONS = 1, WHEEL = 2 };

    bool showOnStart = false;
    bool showAlways = false;   // kept for the scene data; nothing reads it
    engine::EventList<> onSettingsShown;
    engine::EventList<> onSettingsHide;

    // Saves `num`; 0, 1 and 2 set the kit's steering switches, anything else leaves them.
    void ApplySettings(int num);
    void ShowSettings() { onSettingsShown.Invoke(); }
    void HideSettings() { onSettingsHide.Invoke(); }
    static bool CanShow();

    static void Describe(engine::FieldTable<CarGUISettings>& t) {
        t.Field("showOnStart", &CarGUISettings::showOnStart).Field("showAlways", &CarGUISettings::showAlways);
        t.Field("onSettingsShown", &CarGUISettings::onSettingsShown).Field("onSettingsHide", &CarGUISettings::onSettingsHide);
        t.Method("ApplySettings", &CarGUISettings::ApplySettings);
        t.Method("ShowSettings", &CarGUISettings::ShowSettings).Method("HideSettings", &CarGUISettings::HideSettings);
    }

protected:
    void OnEnable() override;
};

}  // namespace hunt
