#pragma once
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/present/Camera.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/hunt/guns/GunV2.h"
#include "game/hunt/guns/Scope.h"

namespace hunt {

// Sits on the player: spawns the profile's gun with its skin and catalogue values, forwards the
// HUD's fire, reload and zoom requests to it, and while it is zoomed measures the distance ahead
// once a second for the scope's range text.
class GunHanddle : public engine::Behaviour {
    ENGINE_TYPE(GunHanddle, engine::Behaviour)
public:
    static constexpr const char* NO_GUNS = "The guns catalogue has no guns: no gun is spawned";
    static constexpr const char* NO_TEMPLATE = "Gun has no template: ";
    static constexpr const char* NO_GUN_ON_TEMPLATE = "Gun template has no GunV2: ";
    static constexpr const char* BAD_AMMO = "Saved ammunition is negative, none is used: ";

    engine::Ref<engine::Camera> FPScamera;
    engine::Ref<Scope> zoomScope;
    engine::Ref<engine::GameObject> gunContainer;
    int32_t distanceCounterMask = 0;
    float maxDistance = 2000;
    engine::Ref<GunV2> CurrentGun;
    engine::Ref<ZavuravGunsSettings> gunSettings;   // the guns catalogue, taken when enabled
    float distanceToFrontObject = 0;

    void Fire(bool firing);
    void Reload();
    void AutoZoom();
    void Zoom();
    float CurrentZoomFactor();
    void HoldBreath(int noiseMult);
    // One gun a hunt: switching, shooting and zoom steps from the handler do nothing. The touch
    // input's switch control is bound to SwitchGun.
    void SwitchGun() {}
    void SwitchGun(int) {}
    void Shoot() {}
    void ZoomAdjust(int) {}

    // What the scope shows for a measured distance.
    static std::string RangeText(float distance, float maxDistance);

    static void Describe(engine::FieldTable<GunHanddle>& t) {
        t.Field("FPScamera", &GunHanddle::FPScamera).Field("zoomScope", &GunHanddle::zoomScope);
        t.Field("gunContainer", &GunHanddle::gunContainer);
        t.Field("distanceCounterMask", &GunHanddle::distanceCounterMask).Field("maxDistance", &GunHanddle::maxDistance);
        t.Method("Fire", &GunHanddle::Fire).Method("Reload", &GunHanddle::Reload);
        t.Method("AutoZoom", &GunHanddle::AutoZoom).Method("Zoom", &GunHanddle::Zoom);
        t.Method("HoldBreath", &GunHanddle::HoldBreath);
        t.Method("SwitchGun", static_cast<void (GunHanddle::*)()>(&GunHanddle::SwitchGun));
        t.Method("SwitchGun", static_cast<void (GunHanddle::*)(int)>(&GunHanddle::SwitchGun));
        t.Method("Shoot", &GunHanddle::Shoot).Method("ZoomAdjust", &GunHanddle::ZoomAdjust);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnGUI() override;

private:
    void SpawnGun();
    void OnPlayerInCar(bool inCar);
    void Measure();
    engine::Routine RangeFinder();

    engine::Subscription inCarSubscription;
    bool inCar = false;
    std::optional<std::pair<float, float>> shownRange;   // distance and reach the text was made of
    engine::Ref<engine::ui::Text> shownText;
};

}  // namespace hunt
