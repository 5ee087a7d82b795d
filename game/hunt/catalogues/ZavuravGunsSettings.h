#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/present/Texture.h"
#include "game/hunt/catalogues/LockType.h"

namespace hunt {

// A look of a gun: its textures, and how it is unlocked.
struct GunSkin {
    GunSkin() = default;
    explicit GunSkin(engine::Ref<engine::Texture> texture) : texture(texture) {}

    engine::Ref<engine::Texture> icon;
    engine::Ref<engine::Texture> texture;   // the gun's main texture
    bool secondary = false;                 // has a texture for the secondary parts too
    engine::Ref<engine::Texture> secondaryTexture;
    LockType lockType = LockType::NONE;
    int cost = 0;

    static void Describe(engine::FieldTable<GunSkin>& t);
};

// A gun of the armory, with the player's saved ammunition, unlock and skin state.
struct GunState {
    static constexpr const char* ID_UNDEFINED = "UNDEFINED";
    static constexpr float DEFAULT_FIRE_RATE = 30;   // rounds a minute, also used for unusable data

    std::string name;
    std::string id = ID_UNDEFINED;
    bool localized = true;
    std::string localizedId;
    std::string description;
    engine::Ref<engine::Texture> icon;
    engine::Ref<engine::GameObject> template_;   // the gun the player carries; may be none
    int maxPackSize = 120;    // most rounds in reserve
    int clipSize = 30;
    int damage = 100;         // of one shot, shared among its bullets
    float fireRate = DEFAULT_FIRE_RATE;
    float fireTime = 1;       // kept for the data; FireTime() is what the guns use
    float spreadSM = 8;       // thousandths
    float penetrationValue = 0;
    int ammoCost = 100;       // the price of one clip
    LockType lockType = LockType::NONE;
    int cost = 0;
    bool visible = true;      // the armory shows a button for it
    std::vector<GunSkin> skins{GunSkin{}};

    bool Unlocked() const;
    void SetUnlocked(bool value) const;   // stores 1 whatever is passed
    // Total rounds, clip and reserve; clipSize x 4 until first saved.
    int Ammo() const;
    void SetAmmo(int rounds) const;
    // The saved skin when it is one of `skins`, else 0.
    int CurrentSkinIndex() const;
    void SetCurrentSkinIndex(int index) const;
    // The chosen skin; none for a gun without skins.
    const GunSkin* CurrentSkin() const;
    bool SkinUnlocked(int index) const;
    void SetSkinUnlocked(int index, bool value) const;
    // The current skin's icon, or the gun's own when it has no skins.
    engine::Ref<engine::Texture> Icon() const;
    // Seconds between shots: 60 / fireRate; a fire rate that gives no period above zero counts
    // as DEFAULT_FIRE_RATE (reported when the catalogue loads).
    float FireTime() const;
    // Seconds between shots at a fire rate in rounds a minute; none when that gives no period
    // above zero (0, negative, NaN, infinite).
    static std::optional<float> PeriodOf(float fireRate);

    static void Describe(engine::FieldTable<GunState>& t);
};

// The trap offer of the armory.
struct TrapState {
    static constexpr const char* ID_UNDEFINED = "UNDEFINED";

    std::string name;
    std::string localizedId;
    std::string id = ID_UNDEFINED;
    engine::Ref<engine::Texture> icon;
    engine::Ref<engine::GameObject> template_;
    int damage = 0;
    LockType priceType = LockType::DEFAULT;   // AD: one trap per rewarded ad; DEFAULT: one for cost
    int cost = 0;

    static void Describe(engine::FieldTable<TrapState>& t);
};

// The gun catalogue, Zavurav/GunSettings.
class ZavuravGunsSettings : public engine::Asset {
    ENGINE_TYPE(ZavuravGunsSettings, engine::Asset)
public:
    using GunState = hunt::GunState;
    using GunSkin = hunt::GunSkin;
    using TrapState = hunt::TrapState;

    static constexpr const char* FILE_NAME = "GunSettings";
    // Loaded on first use and kept; none (logged) while the resource is missing.
    static ZavuravGunsSettings* Instance();

    float damageMultiplier = 1;   // applied to every damage an animal takes
    std::vector<GunState> guns;   // the first is the default gun
    TrapState trap;

    const GunState* FindById(const std::string& id) const;

    static void Describe(engine::FieldTable<ZavuravGunsSettings>& t) {
        t.Field("damageMultiplier", &ZavuravGunsSettings::damageMultiplier)
            .Field("guns", &ZavuravGunsSettings::guns)
            .Field("trap", &ZavuravGunsSettings::trap);
    }

private:
    friend class CommonSettings;
    void ReportUnusableData() const;   // warnings for values the game cannot use as they stand
    static engine::Ref<ZavuravGunsSettings> instance;
};

}  // namespace hunt
