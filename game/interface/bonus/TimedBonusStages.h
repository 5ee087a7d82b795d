#pragma once
#include <memory>
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/present/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/interface/bonus/TimedBonusStage.h"

namespace hunt {

// A stage that pays money into the scene's wallet.
class MoneyTimedBonus : public TimedBonusStage {
    ENGINE_TYPE(MoneyTimedBonus, TimedBonusStage)
public:
    static constexpr const char* NO_WALLET = "Daily bonus: no wallet in the scene, the money stays to be collected";

    int money = 500;
    engine::Ref<engine::ui::Text> moneyText;

    bool OnEarn() override;

    static void Describe(engine::FieldTable<MoneyTimedBonus>& t) {
        t.Field("money", &MoneyTimedBonus::money).Field("moneyText", &MoneyTimedBonus::moneyText);
    }

protected:
    void OnEnable() override;
};

// The shared part of the stages that show a catalogue item's picture and name.
class ItemTimedBonusStage : public TimedBonusStage {
    ENGINE_TYPE(ItemTimedBonusStage, TimedBonusStage)
public:
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Text> nameText;

    static void Describe(engine::FieldTable<ItemTimedBonusStage>& t) {
        t.Field("image", &ItemTimedBonusStage::image).Field("nameText", &ItemTimedBonusStage::nameText);
    }

protected:
    void ShowItem(engine::Ref<engine::Texture> icon, const std::string& text);

private:
    std::unique_ptr<engine::ui::Sprite> sprite;   // the icon texture as the image shows it
};

// A stage that unlocks a gun of the gun catalogue.
class GunTimedBonusStage : public ItemTimedBonusStage {
    ENGINE_TYPE(GunTimedBonusStage, ItemTimedBonusStage)
public:
    std::string gunId;
    bool OnEarn() override;
    static void Describe(engine::FieldTable<GunTimedBonusStage>& t) { t.Field("gunId", &GunTimedBonusStage::gunId); }

protected:
    void OnEnable() override;
};

// A stage that unlocks a trailer of the car catalogue.
class TrailerTimedBonusStage : public ItemTimedBonusStage {
    ENGINE_TYPE(TrailerTimedBonusStage, ItemTimedBonusStage)
public:
    std::string trailerId;
    bool OnEarn() override;
    static void Describe(engine::FieldTable<TrailerTimedBonusStage>& t) {
        t.Field("trailerId", &TrailerTimedBonusStage::trailerId);
    }

protected:
    void OnEnable() override;
};

// A stage that unlocks a car of the car catalogue.
class CarTimedBonusStage : public TimedBonusStage {
    ENGINE_TYPE(CarTimedBonusStage, TimedBonusStage)
public:
    std::string carId;
    bool OnEarn() override;
    static void Describe(engine::FieldTable<CarTimedBonusStage>& t) { t.Field("carId", &CarTimedBonusStage::carId); }
};

}  // namespace hunt
