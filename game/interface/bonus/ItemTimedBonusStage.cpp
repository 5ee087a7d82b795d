#include "game/interface/bonus/ItemTimedBonusStage.h"


namespace hunt {

void ItemTimedBonusStage::ShowItem(engine::Ref<engine::Texture> icon, const std::string& text) {
    if (auto* picture = image.Get()) {
        if (!sprite) sprite = std::make_unique<engine::ui::Sprite>();
        sprite->texture = icon;
        sprite->name = icon ? icon->name : std::string();
        picture->sprite = sprite.get();
    }
    if (auto* label = nameText.Get()) label->text = text;
}

}  // namespace hunt
