/*
 * Paints catalogue buttons: both holder types forward to one template, which sets the badges and
 * the background colour from the state passed in.
 */
#include "game/interface/shop/GunButtonHolder.h"

#include "engine/core/GameObject.h"
#include "game/interface/shop/GUISettings.h"

namespace hunt {

engine::Color ItemColor(const engine::Color& plain, const engine::Color& active, bool current, bool previewed) {
    // Tested first, so an item both saved and on preview gets the full active colour.
    if (current) return active;
    // With the holders' default colours a preview gets (0, 0.5, 0, 1).
    if (previewed) return engine::Color::Lerp(plain, active, 0.5f);
    return plain;
}

void ShowPriceBadge(const engine::Ref<engine::GameObject>& moneyPrice, LockType type) {
    if (type == LockType::AD) SetShown(moneyPrice, false);
    else if (type == LockType::DEFAULT) SetShown(moneyPrice, true);
}

namespace {
// A template, because the two holders share field names but no common base that declares them.
template <class Holder>
void ShowItem(const Holder& h, bool open, LockType type, bool current, bool previewed) {
    SetShown(h.lockObject, !open);
    ShowPriceBadge(h.moneyPrice, type);
    if (auto* image = h.button.Get()) image->color = ItemColor(h.defaultColor, h.activeColor, current, previewed);
}
}  // namespace

void GunButtonHolder::ShowState(bool open, LockType type, bool current, bool previewed) const {
    ShowItem(*this, open, type, current, previewed);
}

void GunSkinButtonHolder::ShowState(bool open, LockType type, bool current, bool previewed) const {
    ShowItem(*this, open, type, current, previewed);
}

}  // namespace hunt
