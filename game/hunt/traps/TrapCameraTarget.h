#pragma once
#include "engine/core/Event.h"
#include "game/interface/markers/CameraTarget.h"

namespace hunt {

class Trap;

// The on-screen marker of a trap, shown only while the trap has sprung.
class TrapCameraTarget : public CameraTarget {
    ENGINE_TYPE(TrapCameraTarget, CameraTarget)
public:
    Trap* trap() const { return trapRef.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool visible);
    engine::Ref<Trap> trapRef;
    engine::Subscription stateSubscription;
};

}  // namespace hunt
