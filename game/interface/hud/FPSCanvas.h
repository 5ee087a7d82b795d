/*
 * Ties the on-foot HUD's widgets, which Describe lists by name, to controllers the canvas finds
 * for itself when enabled. Handlers pass single presses and drags on, while ammunition, health and
 * the fire button are polled in OnGUI. The gun's name and picture are drawn once from Start, and a
 * later change of gun shows when UpdateGunUI is called again.
 */
#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/kits/HoldButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/hunt/player/PlayerInfoHolder.h"
#include "game/interface/hud/GunInfoHolder.h"

namespace hunt {

// Forward declarations are enough for the Ref members below and keep the controllers' headers out
// of files that include this one.
class FPSInputController;
class GameController;
class GunHanddle;
class GunV2;
class PlayerController;

// The on-foot HUD: ammunition, gun, health, hit marker, the trap, catch and enter buttons; polls
// the fire control on every interface event and forwards the other controls.
class FPSCanvas : public engine::Behaviour {
    ENGINE_TYPE(FPSCanvas, engine::Behaviour)
public:
    // Multiplied by the frame time and capped at 1, so a frame of 0.1 s or longer closes the whole
    // gap at once.
    static constexpr float HEALTH_APPROACH = 10;   // share of the way a second

    engine::Ref<engine::ui::Button> enterButton;
    engine::Ref<engine::ui::Button> catchButton;
    engine::Ref<engine::ui::Button> zoomButton;
    engine::Ref<engine::ui::Button> trapPlaceButton;
    engine::Ref<engine::kits::HoldButton> fireButton;
    engine::Ref<GunInfoHolder> gunInfo;
    engine::Ref<PlayerInfoHolder> playerInfo;
    engine::Ref<engine::GameObject> hitMarker;
    engine::Ref<engine::ui::Text> trapsCountText;
    engine::Ref<engine::ui::Toggle> flashLightToggle;   // optional
    // Set by ShowAmmo and not listed in Describe; it keeps its value while no gun is in hand.
    engine::Ref<GunV2> gun;   // the last gun whose ammunition was shown

    void OnZoomPressed();
    void OnReloadPressed();
    void OnCarEnterPressed();
    void OnCatchPressed();
    void OnSpawnTrapPressed();
    void OnDrag(const engine::ui::PointerEventData& data);
    void OnMove(engine::Vector3 direction);
    void SetSettingsVisible(bool visible);
    void SetFlashLightEnabled(bool enabled);
    void UpdateTrapsUI();
    void UpdateGunUI();

    // The strings are the names by which members are found, so a renamed member should keep its
    // string. OnDrag and UpdateGunUI are not listed.
    static void Describe(engine::FieldTable<FPSCanvas>& t) {
        t.Field("enterButton", &FPSCanvas::enterButton).Field("catchButton", &FPSCanvas::catchButton);
        t.Field("zoomButton", &FPSCanvas::zoomButton).Field("trapPlaceButton", &FPSCanvas::trapPlaceButton);
        t.Field("fireButton", &FPSCanvas::fireButton).Field("gunInfo", &FPSCanvas::gunInfo);
        t.Field("playerInfo", &FPSCanvas::playerInfo).Field("hitMarker", &FPSCanvas::hitMarker);
        t.Field("trapsCountText", &FPSCanvas::trapsCountText).Field("flashLightToggle", &FPSCanvas::flashLightToggle);
        t.Method("OnZoomPressed", &FPSCanvas::OnZoomPressed).Method("OnReloadPressed", &FPSCanvas::OnReloadPressed);
        t.Method("OnCarEnterPressed", &FPSCanvas::OnCarEnterPressed).Method("OnCatchPressed", &FPSCanvas::OnCatchPressed);
        t.Method("OnSpawnTrapPressed", &FPSCanvas::OnSpawnTrapPressed).Method("OnMove", &FPSCanvas::OnMove);
        t.Method("SetSettingsVisible", &FPSCanvas::SetSettingsVisible);
        t.Method("SetFlashLightEnabled", &FPSCanvas::SetFlashLightEnabled);
        t.Method("UpdateTrapsUI", &FPSCanvas::UpdateTrapsUI);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Needs OnEnable to have run, since UpdateGunUI reads the gun handler found there.
    void Start() override { UpdateGunUI(); }
    void OnGUI() override;

private:
    void ShowAmmo();

    // Looked up anew on each enable; any of them may be empty, so every use checks first.
    engine::Ref<GunHanddle> handdle;
    engine::Ref<FPSInputController> inputController;
    engine::Ref<PlayerController> playerController;
    engine::Ref<GameController> gameController;
    // Everything the ammunition text depends on. A value that starts to affect the text must be
    // added here too, or the comparison would leave an outdated text standing.
    struct ShownAmmo {
        int clip = 0, pack = 0;
        bool infinityClip = false, infinityPack = false;
        // Only compared, never followed. Being null at first, it differs from any real text, which
        // forces the first write even for an empty gun.
        const engine::ui::Text* text = nullptr;
        bool operator==(const ShownAmmo&) const = default;
    };
    ShownAmmo shownAmmo;   // what the ammunition text was last made of; no text yet
    // Owned here while the image points to it, so it must not be replaced or freed without giving
    // the image another.
    std::unique_ptr<engine::ui::Sprite> gunSprite;   // the icon texture as the image shows it
    // The hit handler captures this canvas, so its subscription must not outlast the enabled
    // state.
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace hunt
