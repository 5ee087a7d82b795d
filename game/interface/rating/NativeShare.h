#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"

namespace hunt {

// Shares a screenshot of the game with a line about it through the system's share sheet.
class NativeShare : public engine::Behaviour {
    ENGINE_TYPE(NativeShare, engine::Behaviour)
public:
    static constexpr const char* SCREENSHOT_FILE_NAME = "screenshot.png";
    using ScreenShotCaptureDelegate = std::function<void()>;

    std::string messageFormat = "Download now! Mobile game {0}";
    std::string chooserTitle = "Share with...";

    // Shares the message made with the product's name.
    void Share();
    // Captures the screen into the data folder and, once the picture is written, shares it with
    // `shareText` and the store's page.
    void Share(std::string shareText);
    void Share(std::string shareText, std::string imagePath, std::string url, std::string subject,
               std::string chooserTitle);
    // Captures the screen into `fileName` at the end of this frame; `onScreenShotCaptured` runs
    // once the picture is written, and not at all when it could not be.
    void MakeScreenShot(std::string fileName, ScreenShotCaptureDelegate onScreenShotCaptured);

    // The address the receiving application reads the picture at: a content address of this
    // application, never a path into its private folder.
    static std::string ContentAddress(const std::string& imagePath);

    static void Describe(engine::FieldTable<NativeShare>& t) {
        t.Field("messageFormat", &NativeShare::messageFormat).Field("chooserTitle", &NativeShare::chooserTitle);
        t.Method("Share", static_cast<void (NativeShare::*)()>(&NativeShare::Share));
    }
};

}  // namespace hunt
