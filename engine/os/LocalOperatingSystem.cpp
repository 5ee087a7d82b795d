/*
 * Answers the game's questions about its application and memory from settings, the prefs location
 * and the system, and only logs requests to open or share something.
 */
#include "engine/os/LocalOperatingSystem.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/data/Prefs.h"
#include "engine/data/Resources.h"

namespace engine::os {
namespace {

constexpr const char kOpening[] = "Opening {}";
constexpr const char kSharing[] = "Sharing \"{}\" with {}";

}  // namespace

ApplicationInfo LocalOperatingSystem::Application() const {
    ApplicationInfo info{settings.identifier, settings.productName, settings.version, settings.persistentDataPath,
                         settings.companyName};
    // Without a configured path, data goes in the folder of the current prefs file, or of the
    // default one when that has no file.
    if (info.persistentDataPath.empty()) {
        auto file = Prefs::Current().File();
        if (file.empty()) file = Prefs::DefaultPath();
        info.persistentDataPath = file.parent_path();
    }
    return info;
}

int64_t LocalOperatingSystem::SystemMemoryMegabytes() const {
    std::ifstream in("/proc/meminfo");
    std::string key;
    int64_t kilobytes = 0;
    while (in >> key) {
        // The value is in kilobytes: 16384000 gives 16000. Other lines are skipped up to their
        // newline.
        if (key == "MemTotal:" && in >> kilobytes) return kilobytes / 1024;
        in.ignore(256, '\n');
    }
    // Reached when the file cannot be read or lacks the entry; 0 means the size is unknown.
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying: 4194304 pages of 4096 bytes give 16384.
    return static_cast<int64_t>(pages) * pageSize / (1024 * 1024);
}

void LocalOperatingSystem::UnloadUnusedAssets() { Resources::UnloadUnusedAssets(); }

bool LocalOperatingSystem::Open(const std::string& url) {
    // Recorded, never sent: this machine has no browser or mail program to hand it to.
    Log::Info(fmt::format(kOpening, url));
    return true;
}

// Reports success at once, since logging is all that happens.
bool LocalOperatingSystem::StartShare(const ShareRequest& request) {
    Log::Info(fmt::format(kSharing, request.text, request.imageAddress));
    return true;
}

}  // namespace engine::os
