#pragma once
// The app's --screenshot pictures: each asked in the first frame whose game time reaches its time.
#include <memory>
#include <vector>

#include "app/AppOptions.h"

namespace hunt::app {

class Screenshots {
public:
    // Watches the current runtime's frames from now on.
    explicit Screenshots(std::vector<ScreenshotRequest> requests);

    // True when every picture was written; else false, with a line for each one the run ended before.
    bool AllWritten() const;

private:
    struct State;
    std::shared_ptr<State> state;   // shared with the frame task, which may outlive this
};

}  // namespace hunt::app
