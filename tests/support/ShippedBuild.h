#pragma once
// The shipped build list's scenes (assets/build.json) by index.
#include <string>
#include <vector>

namespace test {

constexpr int kStartScene = 0;          // consent, splash and the long-lived services
constexpr int kMenuScene = 1;           // the garage and menu
constexpr int kHuntTutorialScene = 2;
constexpr int kHuntScene = 3;

// The shipped list itself, for a SceneBuild that replaces some of the shipped resources.
inline const std::vector<std::string>& ShippedScenes() {
    static const std::vector<std::string> scenes{"scenes/Start", "scenes/Garage", "scenes/HuntTutorial", "scenes/Hunt",
                                                 "scenes/Preloader"};
    return scenes;
}

}  // namespace test
