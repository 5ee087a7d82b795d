#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/present/Texture.h"

namespace hunt {

// Keeps the cross-promotion interstitial's pictures and links for each moment of play, for the
// whole run. Nothing reads them yet.
class OfflineAdsShowManager : public engine::Behaviour {
    ENGINE_TYPE(OfflineAdsShowManager, engine::Behaviour)
public:
    static OfflineAdsShowManager* Instance() { return instance.Get(); }

    engine::Ref<engine::GameObject> OfflineInterAd;
    engine::Ref<engine::Texture> APK_PauseInterTexture, APK_LoadingInterTexture, APK_FailInterTexture,
        APK_CompleteInterTexture, APK_ExitInterTexture;
    std::string APK_PauseInterLink, APK_LoadingInterLink, APK_FailInterLink, APK_CompleteInterLink, APK_ExitInterLink;

    // Hands the address to the system, which opens https addresses only.
    void TaskOnClick(std::string address);

    static void Describe(engine::FieldTable<OfflineAdsShowManager>& t);

protected:
    void Awake() override;

private:
    static inline engine::Ref<OfflineAdsShowManager> instance;
};

}  // namespace hunt
