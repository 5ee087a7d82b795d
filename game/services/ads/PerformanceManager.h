#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"

namespace hunt {

// What the show policy reads of the device: its memory and the floor, in megabytes; `known` once a
// memory manager was made in this run.
struct MemoryFigures {
    bool known = false;
    int64_t systemMemory = 0;
    int64_t minimum_Memeory_Allowing_Ads = 0;
    bool CanHandleAnAd() const { return systemMemory > minimum_Memeory_Allowing_Ads; }
};

// The device's memory and the floor below which no interstitial is shown. The figures of the last
// manager made stay readable for the run, also once its scene is left.
class PerformanceManager : public engine::Behaviour {
    ENGINE_TYPE(PerformanceManager, engine::Behaviour)
public:
    // The live manager, or none.
    static PerformanceManager* Instance() { return instance.Get(); }
    static const MemoryFigures& Last() { return last; }
    // Forgets the run's figures, for a new run in the same process.
    static void ResetForNewRun();

    int minimum_Memeory_Allowing_Ads = 0;
    int64_t systemMemory = 0;   // megabytes, 0 until the first frame

    bool Check_If_System_Can_Handle_An_Ad() const {
        return MemoryFigures{true, systemMemory, minimum_Memeory_Allowing_Ads}.CanHandleAnAd();
    }

    static void Describe(engine::FieldTable<PerformanceManager>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Publish() const;

    engine::Subscription lowMemory;
    static inline engine::Ref<PerformanceManager> instance;
    static inline MemoryFigures last;
};

}  // namespace hunt
