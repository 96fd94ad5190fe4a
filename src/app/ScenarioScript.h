#pragma once
// Scenario scripts: one command a line, `#` comments, blank lines ignored. The
// whole file is checked before anything runs, so a malformed line costs no play,
// and the runner never meets a word it cannot use.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ws::app {

// The largest script file read; a script is a page of text, not a stream.
inline constexpr std::uintmax_t kMaxScriptBytes = 1 << 20;
// The longest wait (`wait`, `until`) and the most frames (`frames`) one command
// may ask for: a simulated day, so a typo cannot hold the program for years.
inline constexpr double kMaxScriptSeconds = 86400.0;
inline constexpr std::uint64_t kMaxScriptFrames = 86400ull * 60ull;

struct ScriptCommand {
    std::string name;               // "click", "expect", ...
    std::vector<std::string> args;  // words after the name
    std::string rest;               // the line after the name, as written
    int line = 0;
    // The checked number the command uses: seconds (double) of `wait` and
    // `until`, the count of `frames`, the int of `set int` and `expect-scene`,
    // the float of `set float` and `slider`.
    std::variant<std::monostate, double, std::uint64_t, std::int32_t, float> number;
    // `until`: the one expectation it waits for.
    std::vector<ScriptCommand> expectation;
};

struct ScenarioScript {
    std::string file;
    std::vector<ScriptCommand> commands;
};

struct ScriptParseResult {
    std::optional<ScenarioScript> script;
    std::string error;  // "FILE:LINE: reason"
};

ScriptParseResult ParseScenarioScript(const std::string& fileLabel, const std::string& text);
// Reads a regular file of at most kMaxScriptBytes, then parses it.
ScriptParseResult LoadScenarioScript(const std::filesystem::path& file);

// The text after the first `skip` words (words are split by spaces and tabs).
std::string WordsAfter(const std::string& text, std::size_t skip);

}  // namespace ws::app
