// libFuzzer: an input script read as `hunt --input` reads one, then played for a few frames.
#include <fmt/format.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs once per process, so the console is quiet before the first input loads. The process id
    // in the name keeps fuzzers running side by side from overwriting each other's script.
    static const std::filesystem::path file = [] {
        engine::Log::SetConsole(false);
        return std::filesystem::temp_directory_path() / fmt::format("hunt-fuzz-script-{}.json", getpid());
    }();
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the script is loaded; truncating drops the tail of a longer earlier input.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::ManualClock clock;
    engine::Runtime runtime(&clock);
    engine::ScriptedInput& input = engine::ScriptedInput::Get();
    input.AddCondition("in_car", [] { return false; });
    input.SetHandler([](const engine::InputAction& a) { return a.text != "fail"; });
    // At most 20 steps of 0.25, 5 in all, so a script that never finishes cannot hold up the
    // fuzzer.
    if (engine::LoadInputScript(file, input, 60))
        for (int frame = 0; frame < 20 && !input.Done() && !input.Failed(); ++frame) runtime.Step(0.25);
    return 0;
}
