#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace hunt {

// The player's choice of on-foot control layout and aim sensitivity, saved across runs.
class FPSGUISettings : public engine::Behaviour {
    ENGINE_TYPE(FPSGUISettings, engine::Behaviour)
public:
    static constexpr const char* LAYOUT_KEY = "fps_gui_settings";
    static constexpr const char* SENSITIVITY_KEY = "fps_gui_senstivity";
    static constexpr float DEFAULT_SENSITIVITY = 0.5f;   // normalised
    static constexpr float MIN_AIM = 0.3f;
    static constexpr float MAX_AIM = 2.0f;

    // One layout of the on-foot controls.
    struct GUIHolder {
        engine::Ref<engine::ui::RectTransform> fire, zoom, gunInfo, enter, grab;
        static void Describe(engine::FieldTable<GUIHolder>& t) {
            t.Field("fire", &GUIHolder::fire).Field("zoom", &GUIHolder::zoom).Field("gunInfo", &GUIHolder::gunInfo);
            t.Field("enter", &GUIHolder::enter).Field("grab", &GUIHolder::grab);
        }
    };

    bool showOnStart = false;
    bool showAlways = false;   // kept for the scene data; nothing reads it
    std::vector<GUIHolder> settings;
    engine::Ref<engine::ui::Slider> senstivitySlider;
    engine::EventList<> onSettingsShown;
    engine::EventList<> onSettingsHide;
    std::vector<engine::Ref<engine::ui::Toggle>> toggles;   // one per layout, taken when created

    // Applies and saves layout `num`; a number outside the layouts changes nothing.
    void ApplySettings(int num);
    void ShowSettings() { onSettingsShown.Invoke(); }
    void HideSettings() { onSettingsHide.Invoke(); }
    // Whether settings may be offered: not while a tutorial is being played.
    static bool CanShow();
    // The kit's aim factor for a normalised sensitivity.
    static float AimFactor(float normalized);

    static void Describe(engine::FieldTable<FPSGUISettings>& t) {
        t.Field("showOnStart", &FPSGUISettings::showOnStart).Field("showAlways", &FPSGUISettings::showAlways);
        t.Field("settings", &FPSGUISettings::settings).Field("senstivitySlider", &FPSGUISettings::senstivitySlider);
        t.Field("onSettingsShown", &FPSGUISettings::onSettingsShown).Field("onSettingsHide", &FPSGUISettings::onSettingsHide);
        t.Method("ApplySettings", &FPSGUISettings::ApplySettings);
        t.Method("ShowSettings", &FPSGUISettings::ShowSettings).Method("HideSettings", &FPSGUISettings::HideSettings);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateSensitivity();
};

}  // namespace hunt
