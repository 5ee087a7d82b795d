/*
 * Binds the gun, skin and trap records to their data fields and keeps the player's progress for
 * each gun. The records themselves hold no progress: ammunition, chosen skin and unlock flags go
 * through the preferences under keys built from the gun's id, which is why the setters are const.
 * A gun whose id changes therefore starts afresh. ReportUnusableData and FireTime both rely on
 * PeriodOf, so the warning and the fallback agree on which fire rates are unusable.
 */
#include "game/hunt/catalogues/ZavuravGunsSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/data/Prefs.h"
#include "game/hunt/catalogues/CommonSettings.h"
#include "game/hunt/catalogues/SavedFlag.h"
#include "game/hunt/prefs/GenerateTag.h"

namespace hunt {
namespace {

constexpr const char kBadFireRate[] = "Gun '{}' has the fire rate {}; it fires at {} rounds a minute";

// The suffix keeps this entry apart from the skin's and from the unlock flag, which uses the bare
// id.
std::string AmmoKey(const std::string& id) { return GenerateTag::Key(id + "_ammo"); }
std::string SkinKey(const std::string& id) { return GenerateTag::Key(id + "_skin"); }
// Left unhashed, unlike the two keys above, because SavedFlag hashes it: id "colt" and index 2
// give "colt_skin_unlocked_2".
std::string SkinUnlockedText(const std::string& id, int index) { return fmt::format("{}_skin_unlocked_{}", id, index); }

}  // namespace

engine::Ref<ZavuravGunsSettings> ZavuravGunsSettings::instance;

std::optional<float> GunState::PeriodOf(float fireRate) {
    // The negated comparison also refuses NaN, which a plain fireRate <= 0 would let past.
    if (!(fireRate > 0) || !std::isfinite(fireRate)) return std::nullopt;
    const float period = 60.f / fireRate;
    // A finite rate can still fail here: 60 / 1e-40 is too large for a float and becomes infinite.
    if (!(period > 0) || !std::isfinite(period)) return std::nullopt;
    return period;
}

void GunSkin::Describe(engine::FieldTable<GunSkin>& t) {
    t.Field("icon", &GunSkin::icon)
        .Field("texture", &GunSkin::texture)
        .Field("secondary", &GunSkin::secondary)
        .Field("secondaryTexture", &GunSkin::secondaryTexture)
        .Field("lockType", &GunSkin::lockType)
        .Field("cost", &GunSkin::cost);
}

bool GunState::Unlocked() const { return SavedFlag::IsSet(id); }
void GunState::SetUnlocked(bool) const { SavedFlag::Store(id, true); }

int GunState::Ammo() const {
    // Multiplied in 64 bits so that the product cannot overflow before the clamp: a clip of 30
    // gives 120, one of 600000000 is held at 2147483647.
    const int64_t initial = std::clamp<int64_t>(int64_t{clipSize} * 4, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max());
    return engine::Prefs::Current().GetInt(AmmoKey(id), static_cast<int32_t>(initial));
}

void GunState::SetAmmo(int rounds) const { engine::Prefs::Current().SetInt(AmmoKey(id), rounds); }

int GunState::CurrentSkinIndex() const {
    // A catalogue that lost skins leaves a saved index behind; it stays saved, unused.
    const int saved = engine::Prefs::Current().GetInt(SkinKey(id), 0);
    // With three skins a saved 2 stands, while 3 or -1 reads as 0. An empty list gives 0 as well,
    // so the index alone does not prove that a skin exists.
    return saved >= 0 && static_cast<size_t>(saved) < skins.size() ? saved : 0;
}

void GunState::SetCurrentSkinIndex(int index) const { engine::Prefs::Current().SetInt(SkinKey(id), index); }

const GunSkin* GunState::CurrentSkin() const {
    // The empty list is tested first because the index would be 0 even then. The pointer leads
    // into skins and lasts only until that vector changes.
    return skins.empty() ? nullptr : &skins[static_cast<size_t>(CurrentSkinIndex())];
}

bool GunState::SkinUnlocked(int index) const { return SavedFlag::IsSet(SkinUnlockedText(id, index)); }
void GunState::SetSkinUnlocked(int index, bool value) const { SavedFlag::Store(SkinUnlockedText(id, index), value); }

engine::Ref<engine::Texture> GunState::Icon() const {
    const GunSkin* skin = CurrentSkin();
    return skin ? skin->icon : icon;
}

float GunState::FireTime() const {
    // The fallback is 60 / 30 = 2 seconds; a usable rate of 600 gives 0.1.
    return PeriodOf(fireRate).value_or(60.f / DEFAULT_FIRE_RATE);
}

void GunState::Describe(engine::FieldTable<GunState>& t) {
    t.Field("name", &GunState::name)
        .Field("id", &GunState::id)
        .Field("localized", &GunState::localized)
        .Field("localizedId", &GunState::localizedId)
        .Field("description", &GunState::description)
        .Field("icon", &GunState::icon)
        .Field("template", &GunState::template_)
        .Field("maxPackSize", &GunState::maxPackSize)
        .Field("clipSize", &GunState::clipSize)
        .Field("damage", &GunState::damage)
        .Field("fireRate", &GunState::fireRate)
        .Field("fireTime", &GunState::fireTime)
        .Field("spreadSM", &GunState::spreadSM)
        .Field("penetrationValue", &GunState::penetrationValue)
        .Field("ammoCost", &GunState::ammoCost)
        .Field("lockType", &GunState::lockType)
        .Field("cost", &GunState::cost)
        .Field("visible", &GunState::visible)
        .Field("skins", &GunState::skins);
}

void TrapState::Describe(engine::FieldTable<TrapState>& t) {
    t.Field("name", &TrapState::name)
        .Field("localizedId", &TrapState::localizedId)
        .Field("id", &TrapState::id)
        .Field("icon", &TrapState::icon)
        .Field("template", &TrapState::template_)
        .Field("damage", &TrapState::damage)
        .Field("priceType", &TrapState::priceType)
        .Field("cost", &TrapState::cost);
}

ZavuravGunsSettings* ZavuravGunsSettings::Instance() { return CommonSettings::LoadCatalogue(instance, FILE_NAME); }

void ZavuravGunsSettings::ReportUnusableData() const {
    for (size_t i = 0; i < guns.size(); ++i) {
        const GunState& gun = guns[i];
        if (!GunState::PeriodOf(gun.fireRate))
            engine::Log::Warning(fmt::format(kBadFireRate, gun.id, gun.fireRate, GunState::DEFAULT_FIRE_RATE));
        // The position finds the entry even when guns share an id; a skin's record reads like
        // guns[2].skins[0].
        const std::string record = fmt::format("guns[{}]", i);
        CommonSettings::WarnIfNegative(FILE_NAME, record, gun.id, "cost", gun.cost);
        CommonSettings::WarnIfNegative(FILE_NAME, record, gun.id, "ammoCost", gun.ammoCost);
        for (size_t j = 0; j < gun.skins.size(); ++j)
            CommonSettings::WarnIfNegative(FILE_NAME, fmt::format("{}.skins[{}]", record, j), gun.id, "cost", gun.skins[j].cost);
    }
    CommonSettings::WarnIfNegative(FILE_NAME, "trap", trap.id, "cost", trap.cost);
}

const GunState* ZavuravGunsSettings::FindById(const std::string& id) const {
    // The match is exact, and the first gun wins when ids repeat. The pointer leads into guns, so
    // it must not be kept across a change of that vector.
    auto it = std::find_if(guns.begin(), guns.end(), [&](const GunState& g) { return g.id == id; });
    return it == guns.end() ? nullptr : &*it;
}

}  // namespace hunt
