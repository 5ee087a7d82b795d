#pragma once
#include "engine/core/Asset.h"
#include "engine/core/FieldTable.h"

namespace engine {

// A picture a material shows (gun skins, water). Headless, only its name and size are kept.
class Texture final : public Asset {
    ENGINE_TYPE(Texture, Asset)
public:
    int width = 0;
    int height = 0;

    static void Describe(FieldTable<Texture>& t) {
        t.Field("name", &Texture::name);
        t.Field("width", &Texture::width);
        t.Field("height", &Texture::height);
    }
};

}  // namespace engine
