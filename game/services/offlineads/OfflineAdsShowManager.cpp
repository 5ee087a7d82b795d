/*
 * Registers the interstitial's pictures, links and click method by name in the field table, and
 * passes clicked addresses on to the operating system. Awake claims the shared instance that
 * Instance() gives out.
 */
#include "game/services/offlineads/OfflineAdsShowManager.h"

#include "engine/os/OperatingSystem.h"
#include "game/services/general/LongLivedStore.h"

namespace hunt {

void OfflineAdsShowManager::Describe(engine::FieldTable<OfflineAdsShowManager>& t) {
    using M = OfflineAdsShowManager;
    // The names are plain strings, so renaming a member leaves its name in the table as it was.
    t.Field("OfflineInterAd", &M::OfflineInterAd);
    t.Field("APK_PauseInterTexture", &M::APK_PauseInterTexture).Field("APK_LoadingInterTexture", &M::APK_LoadingInterTexture);
    t.Field("APK_FailInterTexture", &M::APK_FailInterTexture).Field("APK_CompleteInterTexture", &M::APK_CompleteInterTexture);
    t.Field("APK_ExitInterTexture", &M::APK_ExitInterTexture);
    t.Field("APK_PauseInterLink", &M::APK_PauseInterLink).Field("APK_LoadingInterLink", &M::APK_LoadingInterLink);
    t.Field("APK_FailInterLink", &M::APK_FailInterLink).Field("APK_CompleteInterLink", &M::APK_CompleteInterLink);
    t.Field("APK_ExitInterLink", &M::APK_ExitInterLink);
    t.Method("TaskOnClick", &M::TaskOnClick);
}

void OfflineAdsShowManager::Awake() { ClaimStoreInstance(instance, *this); }

// The address goes on unchanged, and the caller is not told whether the system took it.
void OfflineAdsShowManager::TaskOnClick(std::string address) { engine::os::OperatingSystem::Current().OpenURL(address); }

}  // namespace hunt
