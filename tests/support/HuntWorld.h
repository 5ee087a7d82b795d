#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/World.h"

namespace test {

// A world for the hunt's own classes: a fresh in-memory store, the game's types registered,
// resources from the game's assets and a capture of the log.
class HuntWorld : public World {
public:
    HuntWorld();
    ~HuntWorld();

    // A new object that is inactive, so fields can be set before its component's awake and enable.
    static engine::GameObject& Inactive(std::string name);
    // The object at `path` ("Root/Child/...") in the active scene, shown or hidden; none if absent.
    static engine::GameObject* Find(std::string_view path);

    engine::LogCapture log;
};

// A resource folder of the test's own, removed again with the helper; resources load from it while
// it lives.
class TempResources {
public:
    TempResources();
    ~TempResources();
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    // Writes <root>/<path>.json.
    void Write(std::string_view path, std::string_view json) const;
    const std::filesystem::path& Root() const { return root; }

private:
    std::filesystem::path root;
};

}  // namespace test
