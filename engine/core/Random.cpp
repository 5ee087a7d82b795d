#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

RandomSource* current = nullptr;

RandomSource& DefaultSource() {
    static SeededRandom source(std::random_device{}());
    return source;
}

float Unit(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }

}  // namespace

float SeededRandom::NextUnit() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(engine() >> 8) / 16777215.f;
}

float ScriptedRandom::NextUnit() {
    if (queue.empty()) return fallback;
    float v = queue.front();
    queue.pop_front();
    return v;
}

RandomSource& Random::Source() { return current ? *current : DefaultSource(); }
void Random::SetSource(RandomSource* source) { current = source; }

float Random::value() { return Unit(Source().NextUnit()); }

float Random::Range(float a, float b) {
    // Rounding could step past an end; both ends are included, nothing beyond them.
    return std::clamp(a + (b - a) * value(), std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    int64_t span = static_cast<int64_t>(b) - a;
    auto k = static_cast<int64_t>(std::floor(static_cast<double>(value()) * static_cast<double>(span)));
    return static_cast<int>(a + std::min(k, span - 1));
}

}  // namespace engine
