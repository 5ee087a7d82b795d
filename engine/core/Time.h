#pragma once
#include <cmath>
#include <cstdint>

namespace engine {

// Where real time and the UTC clock come from; tests drive a ManualClock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double RealSeconds() const = 0;   // monotonic, from an arbitrary origin
    virtual int64_t UtcTicks() const = 0;     // 100 ns units since 0001-01-01
};

inline constexpr int64_t TicksPerSecond = 10'000'000;
inline constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

class SystemClock final : public Clock {
public:
    double RealSeconds() const override;
    int64_t UtcTicks() const override;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t utcTicksAtStart = UnixEpochTicks + 1'767'225'600LL * TicksPerSecond)
        : utcStart(utcTicksAtStart) {}
    double RealSeconds() const override { return seconds; }
    int64_t UtcTicks() const override {
        return utcStart + std::llround(seconds * static_cast<double>(TicksPerSecond));
    }
    void Advance(double s) { seconds += s; }
    void SetUtcTicks(int64_t ticks) {
        utcStart = ticks - std::llround(seconds * static_cast<double>(TicksPerSecond));
    }

private:
    double seconds = 0;
    int64_t utcStart;
};

// The game's clocks, read by game code; the runtime advances them frame by frame.
class Time {
public:
    static float time() { return static_cast<float>(state.time); }   // scaled seconds
    static double timeAsDouble() { return state.time; }
    static float unscaledTime() { return static_cast<float>(state.realTime); }   // real seconds
    static double unscaledTimeAsDouble() { return state.realTime; }
    static float deltaTime() { return state.inFixedStep ? state.fixedDeltaTime : state.deltaTime; }
    static float unscaledDeltaTime() { return state.unscaledDeltaTime; }
    static float fixedDeltaTime() { return state.fixedDeltaTime; }
    static float timeScale() { return state.timeScale; }
    static void timeScale(float scale);   // negative is clamped to 0
    static int frameCount() { return state.frameCount; }
    static float timeSinceLevelLoad() { return static_cast<float>(state.time - state.levelLoadTime); }
    static int64_t UtcNowTicks();

    struct State {
        double time = 0;
        double realTime = 0;
        double fixedTime = 0;
        double levelLoadTime = 0;
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1;
        int frameCount = 0;
        bool inFixedStep = false;
        const Clock* clock = nullptr;
    };
    static State state;   // owned by the runtime
};

}  // namespace engine
