/*
 * Filters each log line by level, prints it to the console when that is on, then hands it to the
 * registered sinks. The switches and the sink list are shared by the whole process and built on
 * first use. A LogCapture is one such sink, registered for its own lifetime.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

struct Sinks {
    std::vector<std::pair<int, Log::Sink>> list;
    int nextId = 1;
    bool console = [] {
        const char* env = std::getenv("HUNT_LOG");
        // Unset leaves console on and debug off; "quiet" turns off only the console, so sinks
        // still get lines.
        return !(env && std::strcmp(env, "quiet") == 0);
    }();
    bool debug = [] {
        const char* env = std::getenv("HUNT_LOG");
        return env && std::strcmp(env, "debug") == 0;
    }();
};

Sinks& State() {
    static Sinks sinks;
    return sinks;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        case LogLevel::Debug: return "debug: ";
        default: return "";
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    auto& s = State();
    // Drops the line for sinks too, so a capture sees debug lines only while debug is on.
    if (level == LogLevel::Debug && !s.debug) return;
    if (s.console) {
        // The precision bounds the read, since a string_view need not end in a null.
        std::fprintf(stdout, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
        std::fflush(stdout);
    }
    // A sink may remove itself while we walk; walk a copy.
    auto sinks = s.list;
    for (auto& [id, sink] : sinks) sink(level, line);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    s.list.emplace_back(s.nextId, std::move(sink));
    // Ids run 1, 2, 3 and are not reused, so a stale id removes nothing.
    return s.nextId++;
}

void Log::RemoveSink(int id) {
    auto& list = State().list;
    std::erase_if(list, [id](const auto& e) { return e.first == id; });
}

void Log::SetConsole(bool on) { State().console = on; }
bool Log::Console() { return State().console; }
void Log::SetDebug(bool on) { State().debug = on; }
bool Log::DebugOn() { return State().debug; }

LogCapture::LogCapture() {
    // Holds `this`, so the destructor must remove the sink before `lines` goes.
    sink = Log::AddSink([this](LogLevel level, std::string_view text) {
        lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(sink); }

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    for (auto& l : lines) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    // Compares without the console prefix: Error("x") matches "x", not "error: x".
    return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.text == text; });
}

bool LogCapture::ContainsPart(std::string_view part) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& l) { return l.text.find(part) != std::string::npos; });
}

size_t LogCapture::Count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.level == level; }));
}

}  // namespace engine
