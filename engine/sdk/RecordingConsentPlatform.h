#pragma once
#include <utility>
#include <vector>

#include "engine/sdk/ConsentPlatform.h"

namespace engine::sdk {

// Consent for tests: the status is the test's to set; every call waits until the test answers it.
class RecordingConsentPlatform : public InstalledWhileAlive<ConsentPlatform> {
public:
    void Update(ConsentCallback done) override { updates.push_back(std::move(done)); }
    ConsentStatus Status() const override { return status; }
    bool CanRequestAds() const override { return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired; }
    void LoadAndShowConsentFormIfRequired(ConsentCallback done) override { forms.push_back(std::move(done)); }
    void ShowPrivacyOptionsForm(ConsentCallback done) override { privacyForms.push_back(std::move(done)); }

    // Answers the oldest waiting call of `calls`; false when none waits.
    static bool Answer(std::vector<ConsentCallback>& calls, std::optional<std::string> error = std::nullopt) {
        if (calls.empty()) return false;
        auto done = std::move(calls.front());
        calls.erase(calls.begin());
        if (done) done(std::move(error));
        return true;
    }

    ConsentStatus status = ConsentStatus::Unknown;
    std::vector<ConsentCallback> updates, forms, privacyForms;
};

}  // namespace engine::sdk
