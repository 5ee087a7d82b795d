/*
 * Runs the armory over the gun catalogue. gunIndex and skinIndex hold what is on preview, while
 * the equipped gun and the trap count are read from PlayerInfo and the unlocks, ammo and chosen
 * skin from the gun's own state. Awake binds the buttons, OnEnable previews the saved gun, and
 * presses then move the preview. Money purchases grant their goods only after Pay succeeds; ad
 * rewards are granted in a callback. UpdateUI repaints the gun list and calls UpdateCurrentGunUI,
 * which calls UpdateSkinsUI, so a refresh at one level also redraws the levels below it.
 */
#include "game/interface/shop/GunsUIController.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/math/Saturate.h"
#include "engine/ui/ScrollRect.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/interface/common/LangText.h"
#include "game/interface/shop/RewardOnce.h"
#include "game/interface/shop/ShopBehaviour.h"
#include "game/services/ads/AdsStarter.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "game/services/analytics/AnalyticsEvent.h"

namespace hunt {
namespace {

constexpr const char kStaleSkin[] = "The skin offer of gun {} is gone: gun {} is on preview now";
constexpr float kStatEasing = 10;   // of the stat bars, per second

bool IsOpen(const GunState& gun) { return hunt::IsOpen(gun.lockType, gun.Unlocked()); }
// Indexes the skins unchecked, so a caller must first have passed HasSkin or clamped the index.
bool IsOpen(const GunState& gun, int skin) {
    return hunt::IsOpen(gun.skins[static_cast<size_t>(skin)].lockType, gun.SkinUnlocked(skin));
}
bool HasSkin(const GunState& gun, int index) { return index >= 0 && static_cast<size_t>(index) < gun.skins.size(); }

void AddTrap() { PlayerInfo::SetTrapsCount(engine::SaturatingAdd(PlayerInfo::TrapsCount(), 1)); }

// Moves the bar by the fraction `step` of the remaining gap: from 20 towards 60 with a step of
// 0.25 it goes to 30, and a step of 1 lands on the target.
void Ease(const engine::Ref<engine::ui::Slider>& bar, float target, float step) {
    if (auto* s = bar.Get()) s->value(s->value() + (target - s->value()) * step);
}

void SetTexture(const engine::Ref<engine::ui::RawImage>& image, engine::Ref<engine::Texture> texture) {
    if (auto* i = image.Get()) i->texture = texture;
}

}  // namespace

void GunsUIController::Describe(engine::FieldTable<GunsUIController>& t) {
    using G = GunsUIController;
    t.Field("onClosed", &G::onClosed).Field("buttonsContainer", &G::buttonsContainer);
    t.Field("gunsUISettings", &G::gunsUISettings).Field("mainUI", &G::mainUI).Field("paintUI", &G::paintUI);
    t.Field("gunNameText", &G::gunNameText).Field("gunNameDescriptionText", &G::gunNameDescriptionText);
    t.Field("gunDescriptionText", &G::gunDescriptionText).Field("skinsUISettings", &G::skinsUISettings);
    t.Field("buySkinPopup", &G::buySkinPopup).Field("ammoUI", &G::ammoUI).Field("ammoPriceText", &G::ammoPriceText);
    t.Field("ammoText", &G::ammoText).Field("selectedStats", &G::selectedStats).Field("gunImage", &G::gunImage);
    t.Field("trapsCountText", &G::trapsCountText).Field("trapPriceText", &G::trapPriceText);
    t.Method("OnGunSelected", &G::OnGunSelected).Method("UpdateUI", &G::UpdateUI);
    t.Method("UpdateCurrentGunUI", &G::UpdateCurrentGunUI).Method("UpdateSkinsUI", &G::UpdateSkinsUI);
    t.Method("SelectCurrentGun", &G::SelectCurrentGun).Method("FocusCurrentGun", &G::FocusCurrentGun);
    t.Method("ApplySelectedGun", &G::ApplySelectedGun).Method("UnlockSelectedGun", &G::UnlockSelectedGun);
    t.Method("OnGunBought", &G::OnGunBought).Method("BuyAmmoForSelectedGun", &G::BuyAmmoForSelectedGun);
    t.Method("OnAmmoBought", &G::OnAmmoBought).Method("OnTrapBought", &G::OnTrapBought);
    t.Method("OnGunSkinSelected", &G::OnGunSkinSelected).Method("OnSkinBought", &G::OnSkinBought);
    t.Method("ApplySkin", &G::ApplySkin).Method("Close", &G::Close);
}

// Null stands for both a missing catalogue and an index outside it, so callers need one check. The
// pointer leads into the catalogue's own vector and must not be kept across a change of its size.
const GunState* GunsUIController::GunAt(int index) const {
    const ZavuravGunsSettings* guns = gunSettings.Get();
    if (!guns || index < 0 || static_cast<size_t>(index) >= guns->guns.size()) return nullptr;
    return &guns->guns[static_cast<size_t>(index)];
}

// -1 as an argument means the gun on preview; -1 as a result means no such gun, which GunAt turns
// into null. With gunIndex 3, -1 gives 3, and 7 gives 7 only in a catalogue of at least eight
// guns.
int GunsUIController::GunIndexOf(int index) const {
    const int i = index == -1 ? gunIndex : index;
    return GunAt(i) ? i : -1;
}

const GunState* GunsUIController::CurrentGunState() const { return GunAt(gunIndex); }

const GunSkin* GunsUIController::CurrentGunSkin() const {
    const GunState* gun = CurrentGunState();
    return gun && HasSkin(*gun, skinIndex) ? &gun->skins[static_cast<size_t>(skinIndex)] : nullptr;
}

// Searches again whenever the cached reference is empty, so a wallet that was not there during
// Awake can still be found at the first purchase.
PlayerMoney* GunsUIController::Wallet() {
    if (!money) money = engine::FindObjectOfType<PlayerMoney>();
    if (!money) engine::Log::Error(NO_WALLET);
    return money.Get();
}

void GunsUIController::Awake() {
    gunSettings = ZavuravGunsSettings::Instance();
    money = engine::FindObjectOfType<PlayerMoney>();
    if (!money) engine::Log::Warning(NO_WALLET);
    buttons.clear();
    // The order in which the holders are found matters: button i stands for gun i of the catalogue
    // from here on.
    for (auto* b : GetComponentsInChildren<GunButtonHolder>(true)) buttons.emplace_back(b);
    skinButtons.clear();
    for (auto* b : GetComponentsInChildren<GunSkinButtonHolder>(true)) skinButtons.emplace_back(b);

    const size_t gunCount = gunSettings ? gunSettings->guns.size() : 0;
    if (buttons.size() < gunCount) engine::Log::Warning(fmt::format(FEW_BUTTONS, buttons.size(), gunCount));
    const engine::Ref<GunsUIController> self(this);
    for (size_t i = 0; i < buttons.size(); ++i) {
        GunButtonHolder* holder = buttons[i].Get();
        const GunState* gun = GunAt(static_cast<int>(i));
        if (!holder) continue;
        // Buttons beyond the catalogue and those of invisible guns are switched off. An invisible
        // gun still keeps its position, so the later buttons stay matched to their guns.
        holder->gameObject().SetActive(gun && gun->visible);
        if (!gun || !gun->visible) continue;
        SetTexture(holder->icon, gun->icon);
        SetText(holder->nameText, LocalizedName(*gun));
        SetText(holder->moneyPriceText, std::to_string(gun->cost));
        if (auto* click = holder->GetComponent<engine::ui::Button>()) {
            click->onClick.RemoveAllListeners();
            // The handler holds a Ref and not a plain pointer, so a press after the armory is gone
            // does nothing.
            click->onClick.AddListener([self, i] {
                if (auto* armory = self.Get()) armory->OnGunSelected(static_cast<int>(i));
            });
        }
    }
    // A skin button is bound to a position, not to a skin. The gun on preview at the time of the
    // press decides which skin it means, so changing guns needs no new listeners.
    for (size_t i = 0; i < skinButtons.size(); ++i) {
        GunSkinButtonHolder* holder = skinButtons[i].Get();
        auto* click = holder ? holder->GetComponent<engine::ui::Button>() : nullptr;
        if (!click) continue;
        click->onClick.RemoveAllListeners();
        click->onClick.AddListener([self, i] {
            if (auto* armory = self.Get()) armory->OnGunSkinSelected(static_cast<int>(i));
        });
    }
}

void GunsUIController::OnEnable() {
    const ZavuravGunsSettings* guns = gunSettings.Get();
    if (!guns || guns->guns.empty()) {
        engine::Log::Warning(NO_GUNS);
        return;
    }
    const GunState* saved = guns->FindById(PlayerInfo::CurrentGun());
    // A saved id that the catalogue does not know is replaced by the first gun's and stored, so
    // the comparisons with CurrentGun elsewhere find a match.
    if (!saved) {
        saved = &guns->guns.front();
        PlayerInfo::SetCurrentGun(saved->id);
    }
    // The pointer difference is the gun's index, 2 for the third gun; it relies on FindById
    // returning a pointer into this vector and not to a copy. The preview has to be set first,
    // since the refresh and the scrolling below read it.
    Preview(static_cast<int>(saved - guns->guns.data()));
    UpdateUI(true);
    SelectCurrentGun();
    FocusCurrentGun();
    SetShown(mainUI, true);
}

// Sets both indices together, because a skin index left from the previous gun could lie outside
// the new gun's skins. It draws nothing; the caller refreshes.
void GunsUIController::Preview(int index) {
    gunIndex = index;
    const GunState* gun = CurrentGunState();
    skinIndex = gun && !gun->skins.empty() ? gun->CurrentSkinIndex() : -1;
}

// Moves only the preview: the gun is not equipped until ApplySelectedGun. An index without a gun
// leaves the preview as it was.
void GunsUIController::OnGunSelected(int index) {
    if (!GunAt(index)) return;
    Preview(index);
    UpdateUI(true);
}

void GunsUIController::UpdateUI(bool reloadGunUI) {
    const ZavuravGunsSettings* guns = gunSettings.Get();
    if (!guns) return;
    const std::string current = PlayerInfo::CurrentGun();
    const GunState* previewed = CurrentGunState();
    // Without a preview this falls back to the saved id, so no button gets the preview colour.
    const std::string& previewedId = previewed ? previewed->id : current;
    // The shorter list sets the bound: with 12 guns and 10 buttons, the last two guns are not
    // drawn.
    const size_t shown = std::min(guns->guns.size(), buttons.size());
    for (size_t i = 0; i < shown; ++i) {
        const GunState& gun = guns->guns[i];
        if (const GunButtonHolder* holder = buttons[i].Get())
            holder->ShowState(IsOpen(gun), gun.lockType, gun.id == current, gun.id == previewedId);
    }
    SetText(trapPriceText, std::to_string(guns->trap.cost));
    UpdateCurrentGunUI(reloadGunUI);
}

void GunsUIController::UpdateCurrentGunUI(bool reloadImage) {
    const GunState* gun = CurrentGunState();
    if (!gun) return;
    if (auto* image = gunImage.Get()) {
        if (reloadImage) {
            image->gameObject().SetActive(false);   // its appearance starts again
            image->gameObject().SetActive(true);
        }
        // A gun without skins, or a skin without an icon, shows the gun's own.
        const GunSkin* skin = CurrentGunSkin();
        image->texture = skin && skin->icon ? skin->icon : gun->icon;
    }
    const std::string name = LocalizedName(*gun);
    SetText(gunNameText, name);
    SetText(gunNameDescriptionText, name);
    SetText(gunDescriptionText, gun->description);
    const bool open = IsOpen(*gun);
    SetShown(gunsUISettings.buttonSelect, open);
    // A single skin leaves nothing to choose, so painting is offered from two skins on.
    SetShown(paintUI, gun->skins.size() > 1);
    gunsUISettings.ShowLock(gun->lockType, gun->Unlocked());
    SetText(gunsUISettings.moneyPriceText, std::to_string(gun->cost));
    SetShown(ammoUI, open);
    SetText(ammoPriceText, std::to_string(gun->ammoCost));
    SetText(ammoText, std::to_string(gun->Ammo()));
    ShowTraps();
    // The select button stays visible for the gun already equipped but cannot be pressed.
    if (auto* select = gunsUISettings.buttonSelect.Get()) select->interactable = gun->id != PlayerInfo::CurrentGun();
    UpdateSkinsUI();
}

void GunsUIController::UpdateSkinsUI() {
    // Each refresh closes the purchase popup, so code that opens it must do so after its last
    // refresh, as OnGunSkinSelected does.
    if (auto* popup = buySkinPopup.Get()) popup->gameObject().SetActive(false);
    const GunState* gun = CurrentGunState();
    const int saved = gun ? gun->CurrentSkinIndex() : -1;
    for (size_t i = 0; i < skinButtons.size(); ++i) {
        GunSkinButtonHolder* holder = skinButtons[i].Get();
        if (!holder) continue;
        const int index = static_cast<int>(i);
        const bool shown = gun && HasSkin(*gun, index);
        holder->gameObject().SetActive(shown);
        if (!shown) continue;
        const GunSkin& skin = gun->skins[i];
        SetTexture(holder->icon, skin.icon);
        // The saved and the previewed skin are marked separately: with skin 0 saved and skinIndex
        // 2, button 0 gets the active colour and button 2 the half-way one.
        holder->ShowState(IsOpen(*gun, index), skin.lockType, index == saved, index == skinIndex);
        SetText(holder->moneyPriceText, std::to_string(skin.cost));
    }
}

// Brings the preview back to the equipped gun, with a full refresh; an id not found changes
// nothing.
void GunsUIController::SelectCurrentGun() {
    const ZavuravGunsSettings* guns = gunSettings.Get();
    const GunState* saved = guns ? guns->FindById(PlayerInfo::CurrentGun()) : nullptr;
    if (saved) OnGunSelected(static_cast<int>(saved - guns->guns.data()));
}

void GunsUIController::FocusCurrentGun() {
    const ZavuravGunsSettings* guns = gunSettings.Get();
    auto* container = buttonsContainer.Get();
    auto* scroll = container ? container->GetComponentInParent<engine::ui::ScrollRect>() : nullptr;
    if (!guns || guns->guns.empty() || !scroll || !CurrentGunState()) return;
    // The first gun maps to 1 and later ones step down evenly: of 10 guns, index 4 gives 0.6.
    const float position = 1.f - static_cast<float>(gunIndex) / static_cast<float>(guns->guns.size());
    scroll->verticalNormalizedPosition(engine::Math::Clamp01(position));
}

void GunsUIController::ApplySelectedGun() {
    const GunState* gun = CurrentGunState();
    if (!gun) return;
    // Checked here as well as by hiding the button, since the method is also registered by name
    // and can be called without it.
    if (!IsOpen(*gun)) {
        engine::Log::Warning(fmt::format(NOT_OPEN, gun->id));
        return;
    }
    PlayerInfo::SetCurrentGun(gun->id);
    UpdateUI(false);
}

// Callers hand over the goods only when this returns true, so a refused payment leaves the unlocks
// and counts unchanged.
bool GunsUIController::Pay(int cost) { return ShopBehaviour::Spend(Wallet(), cost); }

void GunsUIController::OnGunBought(int index) {
    const int i = GunIndexOf(index);
    const GunState* gun = GunAt(i);
    // Only money guns are bought here, and none twice.
    if (!gun || gun->lockType != LockType::DEFAULT || gun->Unlocked()) return;
    if (!Pay(gun->cost)) return;
    gun->SetUnlocked(false);   // stores 1 whatever is passed
    UpdateUI(false);
    // The index may have named a gun other than the previewed one; this moves the preview to the
    // gun just bought. It is not equipped by the purchase.
    OnGunSelected(i);
}

void GunsUIController::BuyAmmoForSelectedGun() {
    // Buys for the gun on preview. OnAmmoBought writes no label itself, so the count is shown
    // again below.
    OnAmmoBought(-1);
    if (const GunState* gun = CurrentGunState()) SetText(ammoText, std::to_string(gun->Ammo()));
}

void GunsUIController::OnAmmoBought(int index) {
    const GunState* gun = GunAt(GunIndexOf(index));
    if (!gun || !Pay(gun->ammoCost)) return;
    // One purchase adds one clip: 45 with a clipSize of 30 becomes 75. The saturating sum stays at
    // the type's limit instead of overflowing.
    gun->SetAmmo(engine::SaturatingAdd(gun->Ammo(), gun->clipSize));
}

void GunsUIController::ShowTraps() { SetText(trapsCountText, std::to_string(PlayerInfo::TrapsCount())); }

void GunsUIController::OnTrapBought() {
    const ZavuravGunsSettings* guns = gunSettings.Get();
    if (!guns) return;
    const TrapState& trap = guns->trap;
    if (trap.priceType == LockType::AD) {
        const engine::Ref<GunsUIController> self(this);
        AdsStarter::ShowRewarded(RewardOnce([self] {
            // Added before the armory is looked up, so the reward counts even if the screen has
            // gone; only the label depends on it.
            AddTrap();
            if (auto* armory = self.Get()) armory->ShowTraps();
        }));
    } else if (trap.priceType == LockType::DEFAULT && Pay(trap.cost)) {
        AddTrap();
    }
    // If the ad's callback has not run yet, this still shows the old count and the callback shows
    // the new one.
    ShowTraps();
}

void GunsUIController::OnGunSkinSelected(int index) {
    const GunState* gun = CurrentGunState();
    if (!gun) return;
    if (!HasSkin(*gun, index)) {
        engine::Log::Warning(fmt::format(NO_SUCH_SKIN, gun->id, index));
        return;
    }
    // Set before the refreshes below, which read it for the large image and for the preview
    // colour. A closed skin is thus previewed without being saved.
    skinIndex = index;
    const GunSkin& skin = gun->skins[static_cast<size_t>(index)];
    // An open skin is put on at once, with no further confirmation.
    if (IsOpen(*gun, index)) {
        ApplySkin(index);
        UpdateCurrentGunUI(true);
        return;
    }
    UpdateCurrentGunUI(true);   // hides the popup
    if (skin.lockType == LockType::DEFAULT) {
        SetShown(skinsUISettings.moneyPrice, true);
        // The popup's visibility follows the gun: a skin of a gun that is still locked can be
        // previewed, but its offer is not shown.
        if (auto* popup = buySkinPopup.Get()) popup->SetVisible(IsOpen(*gun));
    }
    SetText(skinsUISettings.moneyPriceText, std::to_string(skin.cost));
    if (auto* unlock = skinsUISettings.buttonUnlock.Get()) {
        // The offer keeps the gun and the skin it was made for.
        const engine::Ref<GunsUIController> self(this);
        // One button serves all offers, so the handler of the previous offer must go first;
        // otherwise a single press would also try to buy the skin offered before.
        unlock->onClick.RemoveAllListeners();
        unlock->onClick.AddListener([self, gunId = gun->id, index] {
            auto* armory = self.Get();
            if (!armory) return;
            armory->BuySkin(gunId, index);
            if (auto* popup = armory->buySkinPopup.Get()) popup->Hide();
        });
    }
}

// -1 means the skin on preview. The id passed on is that of the current gun, so the stale offer
// check in BuySkin lets this call through.
void GunsUIController::OnSkinBought(int index) {
    if (const GunState* gun = CurrentGunState()) BuySkin(gun->id, index == -1 ? skinIndex : index);
}

void GunsUIController::BuySkin(const std::string& gunId, int index) {
    const GunState* gun = CurrentGunState();
    if (!gun) return;
    // The index has a meaning only within its own gun. If an offer for skin 2 of one gun is
    // pressed after the preview has moved to another, going on would charge for the other gun's
    // skin 2.
    if (gun->id != gunId) {
        engine::Log::Warning(fmt::format(kStaleSkin, gunId, gun->id));
        return;
    }
    if (!HasSkin(*gun, index)) {
        engine::Log::Warning(fmt::format(NO_SUCH_SKIN, gun->id, index));
        UpdateCurrentGunUI(false);
        return;
    }
    const GunSkin& skin = gun->skins[static_cast<size_t>(index)];
    if (IsOpen(*gun, index)) {   // nothing to pay for
        ApplySkin(index);
        UpdateCurrentGunUI(false);
        return;
    }
    if (skin.lockType == LockType::AD) {
        // Paid into the saved keys; the armory, if still there, only shows it.
        const engine::Ref<GunsUIController> self(this);
        AdsStarter::ShowRewarded(RewardOnce([self, gunId, index] {
            // Looks the gun up again by id, because the preview may have moved to another gun
            // while the ad was running; using gunIndex here could unlock a skin of the wrong one.
            const ZavuravGunsSettings* guns = ZavuravGunsSettings::Instance();
            const GunState* rewarded = guns ? guns->FindById(gunId) : nullptr;
            if (!rewarded || !HasSkin(*rewarded, index)) return;
            rewarded->SetSkinUnlocked(index, true);
            rewarded->SetCurrentSkinIndex(index);
            if (auto* armory = self.Get()) armory->UpdateSkinsUI();
        }));
    } else if (skin.lockType == LockType::DEFAULT && Pay(skin.cost)) {
        // The unlock must come before ApplySkin, which refuses a skin that is not open.
        gun->SetSkinUnlocked(index, true);
        ApplySkin(index);
        UpdateSkinsUI();
        const engine::Texture* texture = skin.texture.Get();
        SendAnalyticsEvent(
            AnalyticsEvent::UNLOCK_SKIN, {{"skin", gun->id + " : " + (texture ? texture->name : std::string())}});
    }
    // Also reached after a refused payment or a started ad. It redraws the panel, closing the
    // popup, without restarting the image's appearance.
    UpdateCurrentGunUI(false);
}

void GunsUIController::ApplySkin(int index) {
    const GunState* gun = CurrentGunState();
    if (!gun || gun->skins.empty()) return;
    // An index without a skin falls back to the one on preview, or to 0 when there is none, and is
    // then clamped. With three skins, index 9 and skinIndex 1 give 1; index 9 and skinIndex -1
    // give 0.
    if (!HasSkin(*gun, index)) index = std::max(skinIndex, 0);
    index = std::clamp(index, 0, static_cast<int>(gun->skins.size()) - 1);
    if (!IsOpen(*gun, index)) {
        engine::Log::Warning(fmt::format(NOT_OPEN, fmt::format("skin {} of {}", index, gun->id)));
        return;
    }
    gun->SetCurrentSkinIndex(index);
    UpdateSkinsUI();
}

void GunsUIController::Update() {
    const GunState* gun = CurrentGunState();
    const StatsHolder* stats = selectedStats.Get();
    if (!gun || !stats) return;
    // Scaled by the frame time: a frame of 0.02 s closes 0.2 of the gap. From 0.1 s on the clamp
    // holds it at 1, without which a long frame would overshoot the target.
    const float step = engine::Math::Clamp01(kStatEasing * engine::Time::deltaTime());
    Ease(stats->damageSlider, static_cast<float>(gun->damage), step);
    Ease(stats->rateSlider, gun->fireRate, step);
    Ease(stats->spreadSlider, gun->spreadSM, step);
    // The texts change with the gun only: written again when it or the texts change.
    const ShownStats now{gunIndex, stats->damageText(), stats->rateText(), stats->ammoText()};
    // Comes after the bars, which have to move on in each frame even when the texts stay the same.
    if (now == shownStats) return;
    shownStats = now;
    if (auto* t = stats->damageText()) t->text = std::to_string(gun->damage);
    const std::array<engine::FormatArg, 1> rate{gun->fireRate};
    if (auto* t = stats->rateText()) t->text = engine::FormatText("{0} spm", rate);
    const std::array<engine::FormatArg, 1> spread{gun->spreadSM};
    // The label called ammoText carries the gun's spread here, not its ammo.
    if (auto* t = stats->ammoText()) t->text = engine::FormatText("{0} cm / 100 m", spread);
}

}  // namespace hunt
