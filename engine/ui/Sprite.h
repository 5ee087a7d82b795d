#pragma once
#include "engine/core/Asset.h"
#include "engine/core/FieldTable.h"
#include "engine/present/Texture.h"

namespace engine::ui {

// A picture an image shows: a region of a texture. Headless, its name and size are all there is.
class Sprite final : public Asset {
    ENGINE_TYPE(Sprite, Asset)
public:
    Ref<Texture> texture;
    float width = 0;
    float height = 0;

    static void Describe(FieldTable<Sprite>& t) {
        t.Field("name", &Sprite::name).Field("texture", &Sprite::texture);
        t.Field("width", &Sprite::width).Field("height", &Sprite::height);
    }
};

}  // namespace engine::ui
