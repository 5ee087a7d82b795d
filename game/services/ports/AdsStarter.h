#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace hunt {

// The ads front as the start-up flow reaches it: the app-open ad. The ads services plug in by
// installing their own; until one is installed there is none and the request is skipped.
class AdsStarter {
public:
    virtual ~AdsStarter() = default;
    virtual void ShowAppOpenAd() {}

    static AdsStarter* Instance() { return instance; }
    // The caller keeps `front` alive while installed; none removes it.
    static void SetInstance(AdsStarter* front) { instance = front; }

private:
    static inline AdsStarter* instance = nullptr;
};

// Notes every request, for tests; installed while it lives.
class RecordingAdsStarter : public AdsStarter {
public:
    RecordingAdsStarter() { SetInstance(this); }
    ~RecordingAdsStarter() override {
        if (Instance() == this) SetInstance(nullptr);
    }
    RecordingAdsStarter(const RecordingAdsStarter&) = delete;
    RecordingAdsStarter& operator=(const RecordingAdsStarter&) = delete;

    void ShowAppOpenAd() override {
        calls.emplace_back("ShowAppOpenAd");
        if (fail) throw std::runtime_error("the app-open ad failed");
    }

    bool fail = false;
    std::vector<std::string> calls;
};

}  // namespace hunt
