/*
 * Plays the consent flow offline, with the player's state kept in Prefs and callbacks run from a
 * queue. Update marks a first run as Required, the form turns that into Obtained, and Status reads
 * the stored value afresh each time.
 */
#include "engine/sdk/LocalConsentPlatform.h"

#include "engine/core/Time.h"
#include "engine/data/Prefs.h"

namespace engine::sdk {

namespace {

// These numbers persist between runs, so reordering the enum would change the meaning of stored
// answers.
int Stored(ConsentStatus status) { return static_cast<int>(status); }

}  // namespace

ConsentStatus LocalConsentPlatform::Status() const {
    if (!asks) return ConsentStatus::NotRequired;
    const int stored = Prefs::Current().GetInt(kStoredKey, Stored(ConsentStatus::Unknown));
    if (stored == Stored(ConsentStatus::Required)) return ConsentStatus::Required;
    if (stored == Stored(ConsentStatus::Obtained)) return ConsentStatus::Obtained;
    return ConsentStatus::Unknown;   // never updated, or a value this build did not write
}

bool LocalConsentPlatform::CanRequestAds() const {
    const ConsentStatus status = Status();
    return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

void LocalConsentPlatform::Update(ConsentCallback done) {
    queue.Post([done = std::move(done), asks = asks] {
        // Only a missing key is filled in, so a later Update keeps an Obtained answer.
        if (asks && !Prefs::Current().HasKey(kStoredKey))
            Prefs::Current().SetInt(kStoredKey, Stored(ConsentStatus::Required));   // a first run asks
        if (done) done(std::nullopt);
    });
}

void LocalConsentPlatform::LoadAndShowConsentFormIfRequired(ConsentCallback done) {
    // Checked at the call, not when the queue runs: on a first run, Update's task must have run
    // already, or the status is still Unknown and no form follows.
    if (Status() != ConsentStatus::Required) {
        queue.Post([done = std::move(done)] {
            if (done) done(std::nullopt);
        });
        return;
    }
    // The form counts as answered, with consent given, `formSeconds` later on the unscaled clock.
    queue.PostAt(Time::unscaledTimeAsDouble() + formSeconds, [done = std::move(done)] {
        Prefs::Current().SetInt(kStoredKey, Stored(ConsentStatus::Obtained));
        if (done) done(std::nullopt);
    });
}

void LocalConsentPlatform::ShowPrivacyOptionsForm(ConsentCallback done) {
    queue.Post([done = std::move(done)] {
        if (done) done(std::nullopt);
    });
}

}  // namespace engine::sdk
