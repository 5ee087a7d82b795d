#pragma once
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/FieldTable.h"
#include "engine/net/WebRequest.h"

namespace hunt {

// The configuration file of the remote setup (resource "Kelbrin/RemoteSetup"). The repository
// ships placeholders: no address, so nothing is fetched until a build sets one.
class RemoteSetupSettings final : public engine::Asset {
    ENGINE_TYPE(RemoteSetupSettings, engine::Asset)
public:
    std::string startingLink;        // https, ending in a slash; empty: fetch nothing
    std::string testingIdentifier;   // the application identifier that means ads test mode
    float requestTimeoutSeconds = 15;
    int maxResponseBytes = 1 << 20;
    int maxRedirects = 3;
    std::string trustedCertificates;   // a PEM file of authorities to trust; empty: the system's

    static void Describe(engine::FieldTable<RemoteSetupSettings>& t) {
        t.Field("startingLink", &RemoteSetupSettings::startingLink);
        t.Field("testingIdentifier", &RemoteSetupSettings::testingIdentifier);
        t.Field("requestTimeoutSeconds", &RemoteSetupSettings::requestTimeoutSeconds);
        t.Field("maxResponseBytes", &RemoteSetupSettings::maxResponseBytes);
        t.Field("maxRedirects", &RemoteSetupSettings::maxRedirects);
        t.Field("trustedCertificates", &RemoteSetupSettings::trustedCertificates);
    }
};

// What the remote setup runs with for the whole run, outliving every scene and setup component:
// the base address and request bounds from the configuration file, and the ads test mode that the
// ad network layer decides and reads.
class RemoteRunConfiguration {
public:
    static constexpr const char* kSettingsPath = "Kelbrin/RemoteSetup";
    static constexpr int kMostRedirects = 10;

    static RemoteRunConfiguration& Instance();

    // Reads the configuration file. A missing file leaves the placeholders; a file that is there
    // but cannot be read (logged: the file and the field) leaves them too and gives false.
    bool Load();
    // Load() once per run.
    void EnsureLoaded();
    // Takes the file's values, each bounded: a timeout that is not above 0 or not finite, a body
    // cap not above 0, redirects outside 0..kMostRedirects fall back to the defaults, and an
    // address that is not https, ends in no slash or holds a query is dropped (nothing is fetched).
    void Apply(const RemoteSetupSettings& settings);

    bool loaded = false;
    std::string startingLink;
    std::string testingIdentifier = "com.example.hunt.testing";
    engine::net::WebOptions web;
    bool adsTestMode = false;
    bool engineTestMode = false;

private:
    RemoteRunConfiguration() = default;
};

}  // namespace hunt
