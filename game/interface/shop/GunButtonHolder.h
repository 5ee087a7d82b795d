#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hunt/catalogues/LockType.h"

namespace hunt {

// The colour of a catalogue button: the saved choice in the active colour, the item on preview
// half way between the two, the rest plain.
engine::Color ItemColor(const engine::Color& plain, const engine::Color& active, bool current, bool previewed);
// The money badge: hidden for an ad item, shown for a money one (even once bought), else as it is.
void ShowPriceBadge(const engine::Ref<engine::GameObject>& moneyPrice, LockType type);

// One button of a catalogue list (guns; the garage's trailers derive from it). Its own object
// carries the button that previews the item.
class GunButtonHolder : public engine::Behaviour {
    ENGINE_TYPE(GunButtonHolder, engine::Behaviour)
public:
    engine::Ref<engine::ui::Image> button;   // the background, coloured by the state
    engine::Color defaultColor{0, 0, 0, 1};
    engine::Color activeColor{0, 1, 0, 1};
    engine::Ref<engine::ui::Text> nameText;
    engine::Ref<engine::ui::RawImage> icon;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::GameObject> moneyPrice;
    engine::Ref<engine::ui::Text> moneyPriceText;

    // The lock badge, the price badge and the colour of an item.
    void ShowState(bool open, LockType type, bool current, bool previewed) const;

    static void Describe(engine::FieldTable<GunButtonHolder>& t) {
        t.Field("button", &GunButtonHolder::button).Field("defaultColor", &GunButtonHolder::defaultColor);
        t.Field("activeColor", &GunButtonHolder::activeColor).Field("nameText", &GunButtonHolder::nameText);
        t.Field("icon", &GunButtonHolder::icon).Field("lockObject", &GunButtonHolder::lockObject);
        t.Field("moneyPrice", &GunButtonHolder::moneyPrice).Field("moneyPriceText", &GunButtonHolder::moneyPriceText);
    }
};

// One skin button of the armory; its own object carries the button that picks the skin.
class GunSkinButtonHolder : public engine::Behaviour {
    ENGINE_TYPE(GunSkinButtonHolder, engine::Behaviour)
public:
    engine::Ref<engine::ui::Image> button;
    engine::Color defaultColor{0, 0, 0, 1};
    engine::Color activeColor{0, 1, 0, 1};
    engine::Ref<engine::ui::RawImage> icon;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::GameObject> moneyPrice;
    engine::Ref<engine::ui::Text> moneyPriceText;

    void ShowState(bool open, LockType type, bool current, bool previewed) const;

    static void Describe(engine::FieldTable<GunSkinButtonHolder>& t) {
        t.Field("button", &GunSkinButtonHolder::button).Field("defaultColor", &GunSkinButtonHolder::defaultColor);
        t.Field("activeColor", &GunSkinButtonHolder::activeColor).Field("icon", &GunSkinButtonHolder::icon);
        t.Field("lockObject", &GunSkinButtonHolder::lockObject).Field("moneyPrice", &GunSkinButtonHolder::moneyPrice);
        t.Field("moneyPriceText", &GunSkinButtonHolder::moneyPriceText);
    }
};

}  // namespace hunt
