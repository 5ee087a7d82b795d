#pragma once

namespace engine::sdk {

// The one way every platform service is reached (see README.md beside this file). `Service` is an
// interface whose operations do nothing by default, so the base itself is the silent service in
// use while none is installed.
template <class Service>
class Seam {
public:
    // The installed service, else one that does nothing.
    static Service& Current() {
        static Service silent;
        return installed ? *installed : silent;
    }
    // Installs `service`; none puts the silent one back. The caller keeps it alive while installed.
    static void Install(Service* service) { installed = service; }
    static bool IsInstalled() { return installed != nullptr; }

private:
    static inline Service* installed = nullptr;
};

// The base of a recording fake: installed while it lives, and uninstalled at its end unless
// another has taken its place.
template <class Service>
class InstalledWhileAlive : public Service {
public:
    InstalledWhileAlive() { Service::Install(this); }
    ~InstalledWhileAlive() override {
        if (&Service::Current() == this) Service::Install(nullptr);
    }
    InstalledWhileAlive(const InstalledWhileAlive&) = delete;
    InstalledWhileAlive& operator=(const InstalledWhileAlive&) = delete;
};

}  // namespace engine::sdk
