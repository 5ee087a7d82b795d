#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Event.h"
#include "engine/sdk/Seam.h"

namespace engine::os {

// What the running application says of itself.
struct ApplicationInfo {
    std::string identifier;                   // the store's package id
    std::string productName;
    std::string version;
    std::filesystem::path persistentDataPath; // where the game may write its own files
    std::string companyName;                  // the maker, as the store shows it
};

// A share sheet request: a text and a picture handed to another application.
struct ShareRequest {
    std::string text;
    std::string imageAddress;   // a content address the receiver may read, never a private path
    std::string mimeType;
    std::string chooserTitle;
};

// The operating system's services the game asks for: links, sharing, memory, the display and the
// screen's sleep. Addresses other than https (and mailto for mail) are refused with a log line.
class OperatingSystem : public engine::sdk::Seam<OperatingSystem> {
public:
    virtual ~OperatingSystem() = default;

    virtual ApplicationInfo Application() const { return {}; }
    // Hands `url` to the system; false (and one log line) when it is not an address the game may
    // open, or when nothing took it.
    bool OpenURL(const std::string& url);
    // Starts the share sheet; false when the picture's address is not a content address or
    // nothing took the request.
    bool Share(const ShareRequest& request);
    // The device's memory in megabytes; 0 when unknown.
    virtual int64_t SystemMemoryMegabytes() const { return 0; }
    // The display's density in dots per inch; 0 when unknown.
    virtual float Dpi() const { return 0; }
    virtual void SetNeverSleep(bool /*on*/) {}
    virtual bool NeverSleeps() const { return false; }
    // Frees loaded assets that nothing refers to.
    virtual void UnloadUnusedAssets() {}

    // Raised when the system runs short of memory.
    Event<> lowMemory{"lowMemory"};

    // Whether the game may hand `url` to the system: https with a host, or mailto.
    static bool IsAllowedURL(const std::string& url);

protected:
    // Called with checked requests only.
    virtual bool Open(const std::string& /*url*/) { return false; }
    virtual bool StartShare(const ShareRequest& /*request*/) { return false; }
};

}  // namespace engine::os
