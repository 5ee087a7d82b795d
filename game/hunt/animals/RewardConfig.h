#pragma once
#include <cstdint>

#include "engine/core/FieldTable.h"

namespace hunt {

// What the trunk pays for an animal.
struct RewardConfig {
    int32_t rewardMoney = 100;

    static void Describe(engine::FieldTable<RewardConfig>& t) { t.Field("rewardMoney", &RewardConfig::rewardMoney); }
};

}  // namespace hunt
