#pragma once
#include "engine/sdk/ConsentPlatform.h"
#include "engine/sdk/MainThreadQueue.h"

namespace engine::sdk {

// Consent without the network: a first run requires consent, the form "shows" for `formSeconds`
// of real time and is answered with consent; the answer is kept in the prefs store, so a later run
// may request ads at once. A platform that does not ask (`asks` false: a place where no consent is
// required) lets ads be requested from the start.
class LocalConsentPlatform : public ConsentPlatform {
public:
    static constexpr const char* kStoredKey = "consent_platform_status";

    explicit LocalConsentPlatform(double formSeconds = 1.0, bool asks = true) : formSeconds(formSeconds), asks(asks) {}

    void Update(ConsentCallback done) override;
    ConsentStatus Status() const override;
    bool CanRequestAds() const override;
    void LoadAndShowConsentFormIfRequired(ConsentCallback done) override;
    void ShowPrivacyOptionsForm(ConsentCallback done) override;

private:
    double formSeconds;
    bool asks;
    MainThreadQueue queue;
};

}  // namespace engine::sdk
