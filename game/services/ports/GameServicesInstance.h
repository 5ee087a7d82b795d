#pragma once
#include <string>
#include <vector>

namespace hunt {

// The game-services front (achievements). The services plug in by installing their own; callers
// test that an instance is alive before they call it.
class GameServicesInstance {
public:
    virtual ~GameServicesInstance() = default;
    // Unlocks nothing by default.
    virtual void UnlockAchievement(const std::string& /*achievement*/) {}

    // The installed front, or none.
    static GameServicesInstance* Instance() { return instance; }
    // The caller keeps `front` alive while installed; none removes it.
    static void SetInstance(GameServicesInstance* front) { instance = front; }

private:
    static inline GameServicesInstance* instance = nullptr;
};

// Notes every achievement asked for, for tests; installed while it lives.
class RecordingGameServices : public GameServicesInstance {
public:
    RecordingGameServices() { SetInstance(this); }
    ~RecordingGameServices() override {
        if (Instance() == this) SetInstance(nullptr);
    }
    RecordingGameServices(const RecordingGameServices&) = delete;
    RecordingGameServices& operator=(const RecordingGameServices&) = delete;

    void UnlockAchievement(const std::string& achievement) override { unlocked.push_back(achievement); }

    std::vector<std::string> unlocked;
};

}  // namespace hunt
