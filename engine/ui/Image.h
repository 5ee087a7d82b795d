#pragma once
#include <cstdint>

#include "engine/core/FieldTable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

// A sprite on the canvas, tinted by its colour; filled images show only `fillAmount` of it.
class Image : public Graphic {
    ENGINE_TYPE(Image, Graphic)
public:
    enum class Type : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    Ref<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const;   // 0..1
    void fillAmount(float value);   // kept within 0..1; not a number counts as 0

    static void Describe(FieldTable<Image>& t) {
        t.Field("sprite", &Image::sprite).Field("type", &Image::type).Field("fillMethod", &Image::fillMethod);
        t.Field("fillOrigin", &Image::fillOrigin).Field("fillClockwise", &Image::fillClockwise);
        t.Field("fillAmount", &Image::fill).Field("preserveAspect", &Image::preserveAspect);
    }

private:
    float fill = 1;
};

// A texture on the canvas, shown through a region of it (x, y, width, height in 0..1).
class RawImage : public Graphic {
    ENGINE_TYPE(RawImage, Graphic)
public:
    Ref<Texture> texture;
    Vector4 uvRect{0, 0, 1, 1};

    static void Describe(FieldTable<RawImage>& t) { t.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect); }
};

}  // namespace engine::ui
