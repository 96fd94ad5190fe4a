// Any bytes as a scenario script: the loader checks them, and what it accepts runs
// against the real game, headless, for a bounded number of frames. Neither may
// crash, hang or trip a sanitizer. A first line `#!scene N` picks the scene the
// run starts in (a comment to the script itself).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameSession.h"
#include "app/ScenarioScript.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

// Enough frames for a scene to load and a few commands to run, few enough that
// thousands of inputs run a minute.
constexpr std::uint64_t kFramesPerInput = 90;

const fs::path& WorkDirectory() {
    static const fs::path dir = fs::temp_directory_path() / ("wildscope-fuzz-" + std::to_string(::getpid()));
    return dir;
}

int SceneOf(const std::string& text) {
    const std::string tag = "#!scene ";
    if (text.rfind(tag, 0) != 0 || text.size() <= tag.size()) return 0;
    const char digit = text[tag.size()];
    return digit >= '0' && digit <= '3' ? digit - '0' : 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ws::Log::SetStderr(false);
    fs::create_directories(WorkDirectory());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ws::app::ScriptParseResult parsed = ws::app::ParseScenarioScript("fuzz.ws", text);
    if (!parsed.script) return 0;

    const fs::path script = WorkDirectory() / "fuzz.ws";
    std::ofstream(script, std::ios::binary | std::ios::trunc) << text;
    ws::app::ProgramOptions options;
    options.headless = true;
    options.memoryStore = true;
    options.dataDirectory = WorkDirectory() / "data";
    options.scene = SceneOf(text);
    options.frames = kFramesPerInput;
    options.script = script;
    {
        ws::app::GameSession session(options);
        if (!session.PrepareScript()) __builtin_trap();  // the file holds what the parser accepted
        session.Start();
        session.RunHeadless();
    }
    std::error_code ec;
    fs::remove(options.dataDirectory / "wildscope.log", ec);
    return 0;
}
