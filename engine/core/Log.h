#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Debug };

// The platform log. Lines go to every sink; the console sink is on unless HUNT_LOG=quiet. Debug
// lines (ids, keys, whole remote texts) are written only while debug is on (HUNT_LOG=debug).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Write(LogLevel level, std::string_view line);

    static int AddSink(Sink sink);   // returns an id for RemoveSink
    static void RemoveSink(int id);
    static void SetConsole(bool on);
    static bool Console();
    static void SetDebug(bool on);
    static bool DebugOn();
};

// Records every line written while it lives; tests assert on `lines`.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines; }
    std::vector<std::string> Texts() const;
    bool Contains(std::string_view text) const;   // a line equal to `text`
    bool ContainsPart(std::string_view part) const;   // a line holding `part`
    size_t Count(LogLevel level) const;
    void Clear() { lines.clear(); }

private:
    std::vector<Line> lines;
    int sink = 0;
};

}  // namespace engine
