#pragma once
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/hunt/catalogues/LockType.h"

namespace hunt {

// Open: free, or unlocked some way (money, an ad, the daily bonus).
inline bool IsOpen(LockType type, bool unlocked) { return IsFree(type) || unlocked; }

// Shows or hides an object the scene may have left out.
inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* go = object.Get()) go->SetActive(shown);
}
template <class C>
void SetShown(const engine::Ref<C>& component, bool shown) {
    if (auto* c = component.Get()) c->gameObject().SetActive(shown);
}
inline void SetText(const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (auto* t = label.Get()) t->text = std::move(text);
}

// The unlock parts of the armory's and the garage's item panel.
struct GUISettings {
    engine::Ref<engine::ui::Button> buttonUnlock;
    engine::Ref<engine::ui::Button> buttonSelect;
    engine::Ref<engine::GameObject> lockObject;   // the lock badge
    engine::Ref<engine::GameObject> moneyPrice;   // the money price badge
    engine::Ref<engine::ui::Text> otherPrice;
    engine::Ref<engine::ui::Text> moneyPriceText;

    // The badges and the unlock button of an item: nothing for a free one; the lock of a
    // money item and its price and unlock button while it is locked; only the lock for the rest,
    // which no screen unlocks.
    void ShowLock(LockType type, bool unlocked) const;

    static void Describe(engine::FieldTable<GUISettings>& t) {
        t.Field("buttonUnlock", &GUISettings::buttonUnlock).Field("buttonSelect", &GUISettings::buttonSelect);
        t.Field("lockObject", &GUISettings::lockObject).Field("moneyPrice", &GUISettings::moneyPrice);
        t.Field("otherPrice", &GUISettings::otherPrice).Field("moneyPriceText", &GUISettings::moneyPriceText);
    }
};

}  // namespace hunt
