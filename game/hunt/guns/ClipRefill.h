#pragma once
#include <algorithm>
#include <cstdint>

#include "engine/math/Saturate.h"

namespace hunt {

// A reload fills the clip up to its size from the pack. A clip above its size gives the extra
// rounds back to the pack, so a reload never loses a round (clip 40 of 30 with 90 in the pack
// gives 30 and 100).
inline void RefillClip(int32_t& clip, int32_t& pack, int32_t clipSize) {
    const int64_t moved = std::min<int64_t>(int64_t{clipSize} - clip, pack);
    clip = engine::SaturateToInt(clip + moved);
    pack = engine::SaturateToInt(pack - moved);
}

}  // namespace hunt
