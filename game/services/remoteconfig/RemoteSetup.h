#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/services/remoteconfig/RemoteData.h"

namespace hunt {

// The first scene's remote setup, kept for the run (the first one; a later copy goes): hands its
// list of remote texts to the long-lived fetch service when it is created, and holds the routine
// that shows the app-open ad and moves on to the next scene. The ads test mode lives in the run
// configuration (RemoteRunConfiguration).
class RemoteSetup : public engine::Behaviour {
    ENGINE_TYPE(RemoteSetup, engine::Behaviour)
public:
    static RemoteSetup* Instance() { return instance.Get(); }
    static inline bool isValuesFetched = false;   // true once the remote texts have been applied

    // Where a text goes when the scene gives none: the shipped text of its file name.
    static constexpr const char* kShippedTexts = "Kelbrin/RemoteTexts/";

    bool isControllingLoading = false;
    bool gameTestMode = false;
    std::string appIdentifier;
    std::string testString;
    std::string remote_Project_ID;
    std::vector<StringsRetirvialData> stringsRetirvialData;

    // Waits 8 s of game time, asks for the app-open ad, waits 0.25 s and, when this component
    // controls loading and its scene is still the active one, loads the next scene of the build.
    engine::Routine LoadingRoutine();

    static void Describe(engine::FieldTable<RemoteSetup>& t) {
        t.Field("isControllingLoading", &RemoteSetup::isControllingLoading);
        t.Field("gameTestMode", &RemoteSetup::gameTestMode);
        t.Field("appIdentifier", &RemoteSetup::appIdentifier);
        t.Field("testString", &RemoteSetup::testString);
        t.Field("remote_Project_ID", &RemoteSetup::remote_Project_ID);
        t.Field("stringsRetirvialData", &RemoteSetup::stringsRetirvialData);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FillFromShippedTexts();
    static inline engine::Ref<RemoteSetup> instance;
};

}  // namespace hunt
