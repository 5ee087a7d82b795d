#pragma once
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/present/AudioListener.h"
#include "engine/present/RenderSettings.h"
#include "engine/present/Screen.h"

namespace test {

// A runtime on a manual clock with a scripted random source: the base of every scenario.
class World {
public:
    World() : runtime(&clock) {
        engine::Random::SetSource(&random);
        // Process-wide platform state starts fresh for every scenario.
        engine::Screen::Reset();
        engine::RenderSettings::Reset();
        engine::AudioListener::Reset();
    }
    ~World() { engine::Random::SetSource(nullptr); }

    void Step(double seconds = 0.02) { runtime.Step(seconds); }
    void StepFrames(int frames, double secondsEach = 0.02) { runtime.StepFrames(frames, secondsEach); }
    void RunFor(double seconds, double frameSeconds = 0.02) { runtime.RunFor(seconds, frameSeconds); }

    engine::ManualClock clock;
    engine::ScriptedRandom random;
    engine::Runtime runtime;
};

}  // namespace test
