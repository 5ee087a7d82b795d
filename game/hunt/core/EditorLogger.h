#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace hunt {

// A logging stub the scenes bind to; it writes nothing in the game.
class EditorLogger : public engine::Behaviour {
    ENGINE_TYPE(EditorLogger, engine::Behaviour)
public:
    void Log(std::string log);

    static void Describe(engine::FieldTable<EditorLogger>& t) { t.Method("Log", &EditorLogger::Log); }
};

}  // namespace hunt
