#include "app/ScenarioScript.h"

#include <fstream>
#include <map>
#include <sstream>

namespace ws::app {
namespace {

struct Shape {
    int minArgs;
    int maxArgs;  // -1: any
};

// Every command with the number of words it takes.
const std::map<std::string, Shape, std::less<>>& Shapes() {
    static const std::map<std::string, Shape, std::less<>> shapes = {
        {"set", {3, -1}},      {"wait", {1, 1}},         {"frames", {1, 1}},        {"click", {1, 2}},
        {"toggle", {2, 2}},    {"slider", {2, 2}},       {"key", {1, 1}},           {"expect", {2, -1}},
        {"expect-scene", {1, 1}}, {"expect-active", {2, 2}}, {"expect-text", {1, -1}}, {"expect-log", {1, -1}},
        {"ads", {1, 1}},       {"viewer", {1, 1}},       {"autoplay", {1, 1}},      {"dump", {0, 0}},
        {"until", {2, -1}},    {"screenshot", {1, 1}},
    };
    return shapes;
}

bool IsNumber(const std::string& word) {
    try {
        std::size_t used = 0;
        std::stod(word, &used);
        return used == word.size();
    } catch (...) {
        return false;
    }
}

bool IsWholeNumber(const std::string& word) {
    if (word.empty()) return false;
    std::size_t start = (word[0] == '-') ? 1 : 0;
    if (start == word.size()) return false;
    for (std::size_t i = start; i < word.size(); ++i)
        if (word[i] < '0' || word[i] > '9') return false;
    return true;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Checks the words of one command; returns a reason, or empty when it is well formed.
std::string Check(const ScriptCommand& c) {
    const auto& a = c.args;
    if (c.name == "set") {
        if (a[1] != "int" && a[1] != "float" && a[1] != "text") return "set needs a type of int, float or text";
        if (a[1] == "int" && (a.size() != 3 || !IsWholeNumber(a[2]))) return "set int needs a whole number";
        if (a[1] == "float" && (a.size() != 3 || !IsNumber(a[2]))) return "set float needs a number";
    } else if (c.name == "wait" || c.name == "until") {
        if (!IsNumber(a[0]) || std::stod(a[0]) < 0) return c.name + " needs a number of seconds";
        if (c.name == "until") {
            ScriptCommand inner;
            std::istringstream words(c.rest.substr(c.rest.find(a[0]) + a[0].size()));
            words >> inner.name;
            if (inner.name.rfind("expect", 0) != 0) return "until needs an expectation (expect...)";
        }
    } else if (c.name == "frames") {
        if (!IsWholeNumber(a[0]) || std::stoll(a[0]) < 0) return "frames needs a whole number";
    } else if (c.name == "toggle") {
        if (a[1] != "on" && a[1] != "off") return "toggle needs on or off";
    } else if (c.name == "slider") {
        if (!IsNumber(a[1])) return "slider needs a number";
    } else if (c.name == "expect-scene") {
        if (!IsWholeNumber(a[0])) return "expect-scene needs a scene index";
    } else if (c.name == "expect-active") {
        if (a[1] != "true" && a[1] != "false") return "expect-active needs true or false";
    } else if (c.name == "ads") {
        if (a[0] != "ready" && a[0] != "unready" && a[0] != "fail") return "ads takes ready, unready or fail";
    } else if (c.name == "viewer") {
        if (a[0] != "watch" && a[0] != "close") return "viewer takes watch or close";
    } else if (c.name == "autoplay") {
        if (a[0] != "on" && a[0] != "off") return "autoplay takes on or off";
    }
    return {};
}

}  // namespace

ScriptParseResult ParseScenarioScript(const std::string& fileLabel, const std::string& text) {
    ScriptParseResult result;
    ScenarioScript script;
    script.file = fileLabel;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        ScriptCommand command;
        command.line = number;
        std::istringstream words(line);
        words >> command.name;
        for (std::string word; words >> word;) command.args.push_back(word);
        const auto space = line.find_first_of(" \t");
        command.rest = space == std::string::npos ? std::string() : Trim(line.substr(space));
        auto shape = Shapes().find(command.name);
        auto error = [&](const std::string& reason) {
            result.error = fileLabel + ":" + std::to_string(number) + ": " + reason;
            return result;
        };
        if (shape == Shapes().end()) return error("unknown command '" + command.name + "'");
        const int count = static_cast<int>(command.args.size());
        if (count < shape->second.minArgs || (shape->second.maxArgs >= 0 && count > shape->second.maxArgs))
            return error("wrong number of arguments for '" + command.name + "'");
        if (std::string reason = Check(command); !reason.empty()) return error(reason);
        script.commands.push_back(std::move(command));
    }
    result.script = std::move(script);
    return result;
}

ScriptParseResult LoadScenarioScript(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        ScriptParseResult result;
        result.error = file.string() + ":0: cannot read the script";
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScenarioScript(file.string(), text.str());
}

}  // namespace ws::app
