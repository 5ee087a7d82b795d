#pragma once
#include <cstdint>

namespace hunt {

class Utilities {
public:
    // Deletes every saved key: the profile, all progress and every setting. Meant for a button.
    static void ClearPrefs();
    // Whether bit (layer mod 32) of the layer mask is set; any layer number is safe.
    static bool IsMaskContainsLayer(int32_t mask, int layer);
};

}  // namespace hunt
