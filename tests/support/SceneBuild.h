#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// A game folder of the test's own: a build list of shipped scenes in the test's order, over the
// shipped resources, of which the test may replace some. Removed again with the helper. The app
// runs on it with --assets; a world loads it with Use().
class SceneBuild {
public:
    // `scenes` as the build list names them ("scenes/Garage").
    explicit SceneBuild(const std::vector<std::string>& scenes);
    ~SceneBuild();
    SceneBuild(const SceneBuild&) = delete;
    SceneBuild& operator=(const SceneBuild&) = delete;

    // Writes resources/<path>.json in place of the shipped one (or as a new one).
    void Override(std::string_view path, std::string_view json) const;
    // Points the running world's resources and build list at the folder.
    void Use() const;
    const std::filesystem::path& Root() const { return root; }

private:
    std::filesystem::path root;
};

}  // namespace test
