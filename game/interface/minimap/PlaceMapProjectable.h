#pragma once
#include "game/interface/minimap/MapProjectable.h"

namespace hunt {

// A fixed place shown on the minimap.
class PlaceMapProjectable : public MapProjectable {
    ENGINE_TYPE(PlaceMapProjectable, MapProjectable)
};

}  // namespace hunt
