#pragma once
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/present/AnimationClip.h"
#include "game/hunt/animals/AnimalStage.h"

namespace hunt {

// How an animal behaves in one stage: its animations, speed and how long it lasts. Set in the scene.
struct StageConfig {
    std::string name;   // a label for the editor
    AnimalStage stage = AnimalStage::IDLE;
    engine::WrapMode wrapMode = engine::WrapMode::Loop;   // a stopped looping animation starts again
    std::vector<std::string> animations;   // one is chosen at random on entering the stage
    bool useMultiplier = false;            // wounds slow the animal down in this stage
    float moveSpeed = 3;                   // 0.001 or less makes the body kinematic
    bool fixedStageTime = false;           // lasts exactly minTime
    bool infiniteTime = false;             // no timer
    float minTime = 5;
    float maxTime = 10;

    static void Describe(engine::FieldTable<StageConfig>& t) {
        t.Field("name", &StageConfig::name);
        t.Field("stage", &StageConfig::stage);
        t.Field("wrapMode", &StageConfig::wrapMode);
        t.Field("animations", &StageConfig::animations);
        t.Field("useMultiplier", &StageConfig::useMultiplier);
        t.Field("moveSpeed", &StageConfig::moveSpeed);
        t.Field("fixedStageTime", &StageConfig::fixedStageTime);
        t.Field("infiniteTime", &StageConfig::infiniteTime);
        t.Field("minTime", &StageConfig::minTime);
        t.Field("maxTime", &StageConfig::maxTime);
    }
};

}  // namespace hunt
