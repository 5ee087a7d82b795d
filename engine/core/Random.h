#pragma once
#include <cstdint>
#include <deque>
#include <random>

namespace engine {

// One source of randomness for the whole game; tests script it.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float NextUnit() = 0;   // in [0, 1], both ends possible
};

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed = 5489u) : engine(seed) {}
    float NextUnit() override;

private:
    std::mt19937 engine;
};

// Returns the queued values in order, then `fallback` forever.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(float fallback = 0.5f) : fallback(fallback) {}
    void Push(float unit) { queue.push_back(unit); }
    void SetFallback(float unit) { fallback = unit; }
    float NextUnit() override;
    size_t Pending() const { return queue.size(); }

private:
    std::deque<float> queue;
    float fallback;
};

class Random {
public:
    static float value();                       // [0, 1]
    static float Range(float a, float b);       // [a, b], both ends included
    static int Range(int a, int b);             // [a, b); a when b <= a
    static void SetSource(RandomSource* source);   // null restores the default source
    static RandomSource& Source();
};

}  // namespace engine
