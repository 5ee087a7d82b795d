#include "game/services/ads/AdsConsentController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdk/ConsentPlatform.h"

namespace hunt {
namespace {

constexpr const char kShowingPrivacyForm[] = "Showing privacy options form.";

engine::sdk::ConsentPlatform& Platform() { return engine::sdk::ConsentPlatform::Current(); }

}  // namespace

bool AdsConsentController::CanRequestAds() { return Platform().CanRequestAds(); }

void AdsConsentController::GatherConsent(Done done) {
    Platform().Update([done = std::move(done)](std::optional<std::string> error) {
        if (error) {
            if (done) done(std::move(error));
            return;
        }
        if (Platform().CanRequestAds()) {
            if (done) done(std::nullopt);
            return;
        }
        // The game stands still while the form is up; the time scale comes back whatever becomes
        // of this component, as the form is the platform's.
        engine::Time::timeScale(0);
        Platform().LoadAndShowConsentFormIfRequired([done](std::optional<std::string> formError) {
            engine::Time::timeScale(1);
            if (done) done(std::move(formError));
        });
    });
}

void AdsConsentController::ShowPrivacyOptionsForm(Done done) {
    engine::Log::Info(kShowingPrivacyForm);
    Platform().ShowPrivacyOptionsForm(std::move(done));
}

}  // namespace hunt
