#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"

namespace hunt {

// The first scene's splash and in-game privacy question: keeps the screen awake, waits 8 s of
// real time, asks the ads front for the app-open ad, and 0.5 s later loads the next scene of the
// build, whatever the player does meanwhile. Its operations are the consent panel's buttons.
class GDPRCompliance : public engine::Behaviour {
    ENGINE_TYPE(GDPRCompliance, engine::Behaviour)
public:
    static constexpr const char* MUSIC_VOLUME_KEY = "MusicVolume";
    static constexpr const char* SOUND_VOLUME_KEY = "SoundVolume";
    static constexpr const char* CONTROL_SELECTED_KEY = "ControlSelected";
    static constexpr const char* NEW_USER_STARTED = "NewUserStarted";
    static constexpr float kAppOpenDelay = 8.f;   // real seconds
    static constexpr float kLoadDelay = 0.5f;     // real seconds after the app-open request

    // The latest splash; none once its scene is gone.
    static GDPRCompliance* Instance() { return instance.Get(); }

    // "Privacy" 0 (or absent): the first-run settings; 1: another splash routine; else nothing.
    void StartGame();
    void ConsentGiven();
    void ConsentWithDrawn();
    // Hands the button's address to the system, which opens only https and mailto addresses.
    void OpenURL(std::string url);

    engine::Routine Loading();

    static void Describe(engine::FieldTable<GDPRCompliance>& t) {
        t.Method("StartGame", &GDPRCompliance::StartGame)
            .Method("ConsentGiven", &GDPRCompliance::ConsentGiven)
            .Method("ConsentWithDrawn", &GDPRCompliance::ConsentWithDrawn)
            .Method("OpenURL", &GDPRCompliance::OpenURL);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<GDPRCompliance> instance;
};

}  // namespace hunt
