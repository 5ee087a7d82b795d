#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "game/hunt/Ondri/Market.h"

namespace hunt {

// Tags an object with the stores it is meant for; nothing reads the tag at run time.
class MarketObject : public engine::Behaviour {
    ENGINE_TYPE(MarketObject, engine::Behaviour)
public:
    std::vector<Ondri::Market> targetMarkets;

    static void Describe(engine::FieldTable<MarketObject>& t) { t.Field("targetMarkets", &MarketObject::targetMarkets); }
};

}  // namespace hunt
