#pragma once
// What a run of the app sets up in the process and puts back when it ends: the log on the app's
// streams, the resource folder, the store it opened. Shared by the run and the data check.
#include <filesystem>
#include <ostream>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/DataFiles.h"
#include "engine/data/Prefs.h"
#include "engine/data/Resources.h"

namespace hunt::app {

// The log of the run on the app's streams: the game's lines to `out` unless quiet, warnings and
// errors to `err` always.
class ConsoleLog {
public:
    ConsoleLog(std::ostream& out, std::ostream& err, bool quiet) : quiet(quiet), console(engine::Log::Console()) {
        engine::Log::SetConsole(false);   // the app owns the process's output
        sink = engine::Log::AddSink([this, &out, &err](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Info || level == engine::LogLevel::Debug) {
                if (!this->quiet) out << line << '\n' << std::flush;
            } else {
                ++faults;
                err << (level == engine::LogLevel::Error ? "error: " : "warning: ") << line << '\n' << std::flush;
            }
        });
    }
    ~ConsoleLog() {
        engine::Log::RemoveSink(sink);
        engine::Log::SetConsole(console);
    }
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

    void ShowInfo() { quiet = false; }
    int Faults() const { return faults; }   // warnings and errors written so far

private:
    bool quiet;
    bool console;   // as it was before the run
    int sink = 0;
    int faults = 0;
};

// What a run changes of the process (the store it opened, the resource folder) is put back when
// it ends, so a run inside a test leaves the next one as it found it.
struct ProcessState {
    std::filesystem::path resourceRoot = engine::Resources::Root();
    bool ownPrefs = false;
    ~ProcessState() {
        const bool wasDefault = resourceRoot == engine::AssetsFolder() / "resources";
        engine::Resources::SetRoot(wasDefault ? std::filesystem::path() : resourceRoot);
        if (ownPrefs) engine::Prefs::SetCurrent(nullptr);
    }
};

}  // namespace hunt::app
