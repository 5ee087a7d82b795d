/*
 * Keeps drawing a random index until it differs from the current one, then puts that picture on
 * the Image looked up at Start.
 */
#include "game/interface/widgets/RandomImage.h"

#include "engine/core/Random.h"

namespace hunt {
namespace {
constexpr int kDraws = 64;   // a scripted source may keep giving the same number
}

void RandomImage::Start() {
    image = GetComponent<engine::ui::Image>();
    RefreshImage();
}

void RandomImage::RefreshImage() {
    if (images.empty()) return;
    const int count = static_cast<int>(images.size());
    int index = 0;
    if (count >= 2) {
        index = currentIndex;
        for (int draw = 0; draw < kDraws && index == currentIndex; ++draw) index = engine::Random::Range(0, count);
        // If 64 draws all repeat the current index, its neighbour is taken: with 3 pictures, index
        // 2 gives (2 + 1) % 3 = 0.
        if (index == currentIndex) index = (currentIndex + 1) % count;
    }
    currentIndex = index;
    if (auto* i = image.Get()) i->sprite = images[static_cast<size_t>(index)];
}

}  // namespace hunt
