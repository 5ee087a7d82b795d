/*
 * Shares in a chain: the message is formatted with the product's name, a screenshot is requested,
 * and the share sheet opens from the capture's callback. A failed capture ends the chain with a
 * warning.
 */
#include "game/interface/rating/NativeShare.h"

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/os/OperatingSystem.h"
#include "engine/present/ScreenCapture.h"
#include "game/interface/rating/MarketPage.h"

namespace hunt {
namespace {

constexpr const char kNotCaptured[] = "The screenshot could not be made; nothing is shared: ";

engine::os::OperatingSystem& System() { return engine::os::OperatingSystem::Current(); }

}  // namespace

void NativeShare::Share() {
    Share(engine::FormatText(messageFormat, {System().Application().productName}));
}

void NativeShare::Share(std::string shareText) {
    const auto app = System().Application();
    const std::string imagePath = (app.persistentDataPath / SCREENSHOT_FILE_NAME).string();
    engine::Ref<NativeShare> self(this);
    // The callback holds a Ref and looks the component up again, so nothing is shared if it has
    // gone by the time the picture is written.
    MakeScreenShot(imagePath, [self, shareText, imagePath, product = app.productName] {
        if (auto* share = self.Get()) share->Share(shareText, imagePath, MarketPage::Url(), product, share->chooserTitle);
    });
}

void NativeShare::Share(std::string shareText, std::string imagePath, std::string url, std::string /*subject*/,
                        std::string title) {
    // The link travels inside the text, as the line below the message.
    System().Share({shareText + "\n" + url, ContentAddress(imagePath), "image/png", title});
}

void NativeShare::MakeScreenShot(std::string fileName, ScreenShotCaptureDelegate onScreenShotCaptured) {
    // The capture calls back at the end of the frame, once the file is whole in its place.
    engine::ScreenCapture::CaptureScreenshot(std::move(fileName), [onScreenShotCaptured](const engine::ScreenshotResult& r) {
        if (!r.written) {
            engine::Log::Warning(kNotCaptured + r.error);
            return;
        }
        if (onScreenShotCaptured) onScreenShotCaptured();
    });
}

std::string NativeShare::ContentAddress(const std::string& imagePath) {
    // Only the file name goes into the address, so the folder part of imagePath stays private. The
    // part before the slash must match the content provider the application declares.
    return "content://" + System().Application().identifier + ".files/" +
           PercentEncode(std::filesystem::path(imagePath).filename().string());
}

}  // namespace hunt
