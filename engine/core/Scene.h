#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectList.h"

namespace engine {

class GameObject;

// A set of root objects. Only live scenes run their objects' lifecycle.
class Scene {
public:
    Scene(std::string name, int buildIndex, bool live) : name(std::move(name)), buildIndex(buildIndex), live(live) {}

    std::string name;
    int buildIndex = -1;
    bool IsLive() const { return live; }
    const ObjectList& roots() const { return rootList; }

private:
    friend class GameObject;
    friend class Transform;
    friend class Runtime;
    friend class Lifecycle;
    bool live;
    ObjectList rootList;
};

}  // namespace engine
