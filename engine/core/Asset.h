#pragma once
#include <string>

#include "engine/core/Object.h"

namespace engine {

// A data asset loaded from the resources (catalogues, settings, clips, text).
class Asset : public Object {
    ENGINE_TYPE(Asset, Object)
public:
    std::string name;
    std::string path;   // the resource path it was loaded from
};

// The text of a resource file (a localisation document, a remote text).
class TextAsset final : public Asset {
    ENGINE_TYPE(TextAsset, Asset)
public:
    std::string text;
};

}  // namespace engine
