/*
 * Keeps the pictures and the index last chosen, which each refresh reads to avoid a repeat and
 * then overwrites.
 */
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace hunt {

// Shows one of its pictures, a different one at each refresh.
class RandomImage : public engine::Behaviour {
    ENGINE_TYPE(RandomImage, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::ui::Sprite>> images;

    void RefreshImage();
    int CurrentIndex() const { return currentIndex; }

    static void Describe(engine::FieldTable<RandomImage>& t) {
        t.Field("images", &RandomImage::images);
        t.Method("RefreshImage", &RandomImage::RefreshImage);
    }

protected:
    void Start() override;

private:
    engine::Ref<engine::ui::Image> image;
    // With two or more pictures a refresh from 0 must leave it, so the first one never shows
    // picture 0.
    int currentIndex = 0;
};

}  // namespace hunt
