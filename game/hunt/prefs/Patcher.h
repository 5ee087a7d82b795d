#pragma once
#include "engine/core/Behaviour.h"

namespace hunt {

// The hook for migrating saved data between versions of the game. No migration exists yet.
class Patcher : public engine::Behaviour {
    ENGINE_TYPE(Patcher, engine::Behaviour)
public:
    int prefsVersion = 1;   // the version this build's saved data has

    void Patch() {}

    // The version the saved data says it has, read when enabled (0 when never saved).
    int SavedVersion() const { return savedVersion; }

    static void Describe(engine::FieldTable<Patcher>& t) { t.Field("prefsVersion", &Patcher::prefsVersion); }

protected:
    void OnEnable() override;

private:
    int savedVersion = 0;
};

}  // namespace hunt
