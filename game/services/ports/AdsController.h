#pragma once
#include <string>
#include <vector>

namespace hunt {

// The front through which play asks for an interstitial at its moments. The ads services plug in
// by installing their own; until one is installed there is no front and requests are skipped.
class AdsController {
public:
    virtual ~AdsController() = default;
    // The pick-up interstitial; shows nothing by default.
    virtual void ShowCompleteAds() {}

    // The installed front, or none.
    static AdsController* Instance() { return instance; }
    // The caller keeps `front` alive while installed; none removes it.
    static void SetInstance(AdsController* front) { instance = front; }

private:
    static inline AdsController* instance = nullptr;
};

// Notes every request, for tests; installed while it lives.
class RecordingAdsController : public AdsController {
public:
    RecordingAdsController() { SetInstance(this); }
    ~RecordingAdsController() override {
        if (Instance() == this) SetInstance(nullptr);
    }
    RecordingAdsController(const RecordingAdsController&) = delete;
    RecordingAdsController& operator=(const RecordingAdsController&) = delete;

    void ShowCompleteAds() override { calls.emplace_back("ShowCompleteAds"); }

    std::vector<std::string> calls;
};

}  // namespace hunt
