#pragma once
// Scenario scripts: one command a line, `#` comments, blank lines ignored. The
// whole file is checked before anything runs, so a malformed line costs no play.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ws::app {

struct ScriptCommand {
    std::string name;               // "click", "expect", ...
    std::vector<std::string> args;  // words after the name
    std::string rest;               // the line after the name, as written
    int line = 0;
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
ScriptParseResult LoadScenarioScript(const std::filesystem::path& file);

}  // namespace ws::app
