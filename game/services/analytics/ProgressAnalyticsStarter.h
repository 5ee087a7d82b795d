#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/sdk/ProgressionAnalytics.h"

namespace hunt {

// Starts the progression analytics SDK once the player agrees to data use, and forwards its events.
class ProgressAnalyticsStarter : public engine::Behaviour {
    ENGINE_TYPE(ProgressAnalyticsStarter, engine::Behaviour)
public:
    static ProgressAnalyticsStarter* Instance() { return instance.Get(); }

    // Dropped without consent; the SDK is started first when it was not yet.
    void Send_Level_Progression_Event(engine::sdk::ProgressionStatus status, const std::string& modeName,
                                      const std::string& levelName);

    static void Describe(engine::FieldTable<ProgressAnalyticsStarter>&) {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool StartSdk();   // true once started (only with consent)

    static inline engine::Ref<ProgressAnalyticsStarter> instance;
    bool duplicate = false;
    bool started = false;
};

}  // namespace hunt
