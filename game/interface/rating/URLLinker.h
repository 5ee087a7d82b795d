#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"

namespace hunt {

// Opens the link a button gives it.
class URLLinker : public engine::Behaviour {
    ENGINE_TYPE(URLLinker, engine::Behaviour)
public:
    void OpenLink(std::string url);

    static void Describe(engine::FieldTable<URLLinker>& t) { t.Method("OpenLink", &URLLinker::OpenLink); }
};

}  // namespace hunt
