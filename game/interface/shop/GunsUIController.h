#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/interface/panels/GUIGroup.h"
#include "game/interface/shop/GUISettings.h"
#include "game/interface/shop/GunButtonHolder.h"
#include "game/interface/shop/StatsHolder.h"

namespace hunt {

// The armory: the gun list, the gun on preview with its stats and skins, and what money and
// rewarded ads buy here (guns, skins, ammunition, traps).
class GunsUIController : public engine::Behaviour {
    ENGINE_TYPE(GunsUIController, engine::Behaviour)
public:
    using GUISettings = hunt::GUISettings;

    static constexpr const char* NO_WALLET = "The armory has no wallet in its scene; nothing is bought";
    static constexpr const char* NO_GUNS = "The armory has no guns to show";
    static constexpr const char* FEW_BUTTONS = "The armory has {} gun buttons for {} guns; the rest are not shown";
    static constexpr const char* NOT_OPEN = "Cannot choose {}: it is not unlocked";
    static constexpr const char* NO_SUCH_SKIN = "Gun {} has no skin {}";

    engine::EventList<> onClosed;
    engine::Ref<engine::ui::RectTransform> buttonsContainer;
    GUISettings gunsUISettings;
    engine::Ref<engine::GameObject> mainUI;
    engine::Ref<engine::GameObject> paintUI;
    engine::Ref<engine::ui::Text> gunNameText;
    engine::Ref<engine::ui::Text> gunNameDescriptionText;
    engine::Ref<engine::ui::Text> gunDescriptionText;
    GUISettings skinsUISettings;   // of the skin popup: only the unlock button and the price
    engine::Ref<GUIGroup> buySkinPopup;
    engine::Ref<engine::GameObject> ammoUI;
    engine::Ref<engine::ui::Text> ammoPriceText;
    engine::Ref<engine::ui::Text> ammoText;
    engine::Ref<StatsHolder> selectedStats;
    engine::Ref<engine::ui::RawImage> gunImage;
    engine::Ref<engine::ui::Text> trapsCountText;
    engine::Ref<engine::ui::Text> trapPriceText;

    // The gun on preview and its skin on preview; none while the catalogue holds none.
    const GunState* CurrentGunState() const;
    const GunSkin* CurrentGunSkin() const;
    int CurrentGunIndex() const { return gunIndex; }
    int CurrentSkinIndex() const { return skinIndex; }

    void OnGunSelected(int index);
    void UpdateUI(bool reloadGunUI);
    void UpdateCurrentGunUI(bool reloadImage);
    void UpdateSkinsUI();
    void SelectCurrentGun();
    void FocusCurrentGun();
    void ApplySelectedGun();
    void UnlockSelectedGun() { OnGunBought(-1); }
    void OnGunBought(int index);   // -1: the gun on preview
    void BuyAmmoForSelectedGun();
    void OnAmmoBought(int index);   // -1: the gun on preview
    void OnTrapBought();
    void OnGunSkinSelected(int index);
    void OnSkinBought(int index);   // -1: the skin on preview
    void ApplySkin(int index);
    void Close() { onClosed.Invoke(); }

    static void Describe(engine::FieldTable<GunsUIController>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    const GunState* GunAt(int index) const;
    // `index`, or the gun on preview for -1; -1 when neither is a gun of the catalogue.
    int GunIndexOf(int index) const;
    PlayerMoney* Wallet();
    // Spends `cost` from the wallet; opens the shop when the money is short.
    bool Pay(int cost);
    void Preview(int index);
    void BuySkin(const std::string& gunId, int index);
    void ShowTraps();

    engine::Ref<ZavuravGunsSettings> gunSettings;
    engine::Ref<PlayerMoney> money;
    std::vector<engine::Ref<GunButtonHolder>> buttons;
    std::vector<engine::Ref<GunSkinButtonHolder>> skinButtons;
    int gunIndex = -1;    // the gun on preview in the catalogue
    int skinIndex = -1;   // its skin on preview; -1 for a gun without skins
    struct ShownStats {
        int gun = -1;
        const engine::ui::Text* damage = nullptr;
        const engine::ui::Text* rate = nullptr;
        const engine::ui::Text* spread = nullptr;
        bool operator==(const ShownStats&) const = default;
    } shownStats;
};

}  // namespace hunt
