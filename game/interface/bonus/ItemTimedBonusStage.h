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

}  // namespace hunt
