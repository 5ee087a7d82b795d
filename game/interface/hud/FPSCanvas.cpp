/*
 * Connects the on-foot HUD to the hunt. Enabling it looks up the gun, input, player and game
 * controllers and subscribes to two global events; disabling drops the subscriptions. The button
 * handlers forward to the controller that was found and skip the call when there is none. The
 * interface event does the continuous work: it refreshes the ammunition, shows or hides the catch
 * and enter buttons, eases the health bar and passes on the state of the fire button.
 */
#include "game/interface/hud/FPSCanvas.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/hunt/animals/Animal.h"
#include "game/hunt/controller/GameController.h"
#include "game/hunt/guns/GunHanddle.h"
#include "game/hunt/player/FPSInputController.h"
#include "game/hunt/player/PlayerController.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/interface/common/LangText.h"
#include "game/interface/panels/RewardPopup.h"

namespace hunt {

void FPSCanvas::OnEnable() {
    handdle = engine::FindObjectOfType<GunHanddle>();
    inputController = engine::FindObjectOfType<FPSInputController>();
    playerController = engine::FindObjectOfType<PlayerController>();
    gameController = engine::FindObjectOfType<GameController>();

    // Puts the bar straight at the current health, so a newly enabled HUD does not ease there from
    // an old value.
    auto* slider = playerInfo ? playerInfo->healthSlider.Get() : nullptr;
    if (auto* p = playerController.Get(); slider && p) {
        slider->maxValue = static_cast<float>(p->maxHealth);
        slider->value(static_cast<float>(p->health));
    }
    if (auto* toggle = flashLightToggle.Get()) {
        const auto* gc = gameController.Get();
        // Without a game controller the toggle is hidden, just as when flashlights are not
        // enabled.
        toggle->gameObject().SetActive(gc && gc->enableFlashLights);
        toggle->isOn(false);
    }
    // Emptied before subscribing, so that enabling twice cannot leave two handlers for one hit.
    subscriptions.clear();
    subscriptions.push_back(GlobalEvents::onAnimalHit.Subscribe([this](Animal&, Bullet&) {
        if (auto* marker = hitMarker.Get()) marker->SetActive(true);   // the marker hides itself
    }));
    subscriptions.push_back(GlobalEvents::onAnimalPickedUp.Subscribe([](Animal& animal) {
        if (auto* popup = RewardPopup::Instance()) popup->Show(animal.reward.rewardMoney);
    }));
}

void FPSCanvas::OnDisable() { subscriptions.clear(); }

void FPSCanvas::OnZoomPressed() {
    if (auto* h = handdle.Get()) h->AutoZoom();
}

void FPSCanvas::OnReloadPressed() {
    if (auto* h = handdle.Get()) h->Reload();
}

void FPSCanvas::OnCarEnterPressed() {
    if (auto* gc = gameController.Get()) gc->EnterCar();
}

void FPSCanvas::OnCatchPressed() {
    if (auto* gc = gameController.Get()) gc->InteractWithFocusedObjects();
}

void FPSCanvas::OnSpawnTrapPressed() {
    if (auto* gc = gameController.Get()) gc->SpawnTrap();
}

void FPSCanvas::OnDrag(const engine::ui::PointerEventData& data) {
    if (auto* input = inputController.Get()) input->OnDrag(data);
}

void FPSCanvas::OnMove(engine::Vector3 direction) {
    if (auto* input = inputController.Get()) input->OnMove(direction);
}

// The sense is inverted: showing the settings switches the foot input off, hiding them switches it
// on again.
void FPSCanvas::SetSettingsVisible(bool visible) {
    if (auto* input = inputController.Get()) input->SetEnabled(!visible);
}

void FPSCanvas::SetFlashLightEnabled(bool enabled) {
    if (auto* gc = gameController.Get()) gc->SetFlashLightEnable(enabled);
}

void FPSCanvas::UpdateTrapsUI() {
    const int count = PlayerInfo::TrapsCount();
    // With no traps left the button stays in view but cannot be pressed, and the count reads 0.
    if (auto* button = trapPlaceButton.Get()) button->interactable = count > 0;
    if (auto* text = trapsCountText.Get()) text->text = std::to_string(count);
}

void FPSCanvas::UpdateGunUI() {
    auto* h = handdle.Get();
    const GunV2* current = h ? h->CurrentGun.Get() : nullptr;
    const GunState* state = current ? current->State() : nullptr;
    auto* info = gunInfo.Get();
    // With no gun in hand, or a gun without a state, the previous name and picture stay.
    if (!state || !info) return;
    if (auto* image = info->gunImage.Get()) {
        // One sprite is made on first use and then refilled for each gun, because the image is
        // handed a plain pointer to it.
        if (!gunSprite) gunSprite = std::make_unique<engine::ui::Sprite>();
        gunSprite->texture = state->Icon();
        gunSprite->name = gunSprite->texture ? gunSprite->texture->name : std::string();
        image->sprite = gunSprite.get();
    }
    if (auto* name = info->gunNameText.Get()) name->text = state->localized ? LangText(state->localizedId) : state->name;
}

void FPSCanvas::ShowAmmo() {
    auto* h = handdle.Get();
    GunV2* current = h ? h->CurrentGun.Get() : nullptr;
    if (!current || !current->State()) return;
    // Recorded before the text is looked up, so the gun is known even on a HUD without an
    // ammunition text.
    gun = current;
    auto* text = gunInfo ? gunInfo->ammoText.Get() : nullptr;
    if (!text) return;
    // Shown several times a frame, changed by a shot or a reload: format only what changed.
    const ShownAmmo now{current->clip, current->pack, current->infinityClip, current->infinityPack, text};
    if (now == shownAmmo) return;
    shownAmmo = now;
    // A clip of 5 and a pack of 30 give "5 / 30"; with an infinite pack the same clip gives "5 /
    // INF".
    const std::string clip = current->infinityClip ? "INF" : std::to_string(current->clip);
    const std::string pack = current->infinityPack ? "INF" : std::to_string(current->pack);
    text->text = fmt::format("{0} / {1}", clip, pack);
}

void FPSCanvas::OnGUI() {
    ShowAmmo();
    auto* p = playerController.Get();
    if (auto* bus = GlobalEvents::Instance(); bus && p) {
        if (auto* b = catchButton.Get()) b->gameObject().SetActive(!bus->focusedObjects.empty());
        if (auto* b = enterButton.Get()) b->gameObject().SetActive(p->IsPlayerCarNear());
    }
    auto* slider = playerInfo ? playerInfo->healthSlider.Get() : nullptr;
    // Approaches on every interface event, as the other interface refreshes do.
    if (slider && p) {
        const float v = slider->value();
        // Moves by a share of the remaining gap: with the bar at 100, health at 50 and a frame of
        // 0.02 s the share is 0.2, so the bar goes to 90, then to 82. The clamp keeps a long frame
        // from overshooting the health.
        slider->value(v + (static_cast<float>(p->health) - v) * engine::Math::Clamp01(engine::Time::deltaTime() * HEALTH_APPROACH));
    }
    auto* fire = fireButton.Get();
    // Called with false as well, so the gun handler also learns that the button was let go; a HUD
    // without a fire button counts as not pressed.
    if (auto* h = handdle.Get()) h->Fire(fire && fire->pressed());
}

}  // namespace hunt
