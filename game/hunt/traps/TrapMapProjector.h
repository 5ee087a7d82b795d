#pragma once
#include "game/interface/minimap/MapProjectable.h"

namespace hunt {

class Trap;

// The minimap icon of a trap, coloured by whether it is armed or has sprung.
class TrapMapProjector : public MapProjectable {
    ENGINE_TYPE(TrapMapProjector, MapProjectable)
public:
    Trap* trap() const { return trapRef.Get(); }

protected:
    void OnEnable() override;
    void OnGUI() override;

private:
    engine::Ref<Trap> trapRef;
};

}  // namespace hunt
