/*
 * Holds the shared time state and reads system time as ticks, using the system clock while the
 * state names no other.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace engine {

Time::State Time::state;

double SystemClock::RealSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::UtcTicks() const {
    using namespace std::chrono;
    auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // A tick is 100 ns: 1,550 ns adds 15, the remainder dropped.
    return UnixEpochTicks + since / 100;
}

void Time::timeScale(float scale) { state.timeScale = scale > 0 ? scale : 0; }

int64_t Time::UtcNowTicks() {
    static const SystemClock system;
    return (state.clock ? state.clock : &system)->UtcTicks();
}

}  // namespace engine
