/*
 * Turns the text of a scenario script into checked commands, or into one error naming the file and
 * line. Text goes line by line through trimming, splitting into words, a check of the word count
 * and then a check of the words themselves, which also stores the parsed number in the command.
 * The order matters, because the word check indexes arguments that the count check has proved
 * present. An `until` line sends its tail through the same steps as a command of its own. The
 * first bad line ends the parse, so a caller gets a whole script or none.
 */
#include "app/ScenarioScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include "engine/Input.h"

namespace ws::app {
namespace {

// Bounds on the words after the command name, both ends included. `set` has a minimum of 3 for its
// key, type and value.
struct Shape {
    int minArgs;
    int maxArgs;  // -1: any
};

// Every command with the number of words it takes.
const std::map<std::string, Shape, std::less<>>& Shapes() {
    static const std::map<std::string, Shape, std::less<>> shapes = {
        {"set", {3, -1}},          {"wait", {1, 1}},         {"frames", {1, 1}},
        {"click", {1, 2}},         {"toggle", {2, 2}},       {"slider", {2, 2}},
        {"key", {1, 1}},           {"expect", {2, -1}},      {"expect-scene", {1, 1}},
        {"expect-active", {2, 2}}, {"expect-text", {1, -1}}, {"expect-log", {1, -1}},
        {"ads", {1, 1}},           {"viewer", {1, 1}},       {"autoplay", {1, 1}},
        {"dump", {0, 0}},          {"until", {2, -1}},       {"screenshot", {1, 1}},
    };
    return shapes;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The whole word as a T, or nothing when it is not one or does not fit.
template <class T>
std::optional<T> ParseWhole(const std::string& word) {
    // from_chars ignores the locale and takes neither leading spaces nor a plus sign. It stops at
    // the first character that does not fit, so "5x" leaves `stop` before `end` and is refused,
    // and a number too large for T comes back as an error code.
    T value{};
    const char* end = word.data() + word.size();
    auto [stop, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || stop != end || word.empty()) return std::nullopt;
    return value;
}

// from_chars accepts the words "inf" and "nan" for floating types, so a successful parse alone
// does not prove a usable number.
template <class T>
std::optional<T> ParseFinite(const std::string& word) {
    auto value = ParseWhole<T>(word);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<double> ParseSeconds(const std::string& word) {
    auto seconds = ParseFinite<double>(word);
    if (!seconds || *seconds < 0.0 || *seconds > kMaxScriptSeconds) return std::nullopt;
    return seconds;
}

// Carriage returns go too, so a script with CRLF line ends parses like one with plain newlines.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        // Trailing blanks leave `i` equal to `start`, and no empty word is added.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// One trimmed, non-empty line as a command (not yet checked).
ScriptCommand SplitCommand(const std::string& line, int number) {
    ScriptCommand command;
    command.line = number;
    std::vector<std::string> words = SplitWords(line);
    // Needs at least one word in the line: parsing skips blank lines first, and `until` is known
    // to have two arguments before its tail is split.
    command.name = words.front();
    command.args.assign(words.begin() + 1, words.end());
    command.rest = WordsAfter(line, 1);
    return command;
}

std::string KnownKeys() {
    std::string out;
    for (std::string_view name : KeyNames()) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

std::string CheckShape(const ScriptCommand& c) {
    const auto shape = Shapes().find(c.name);
    if (shape == Shapes().end()) return "unknown command '" + c.name + "'";
    const int count = static_cast<int>(c.args.size());
    // A maximum of -1 skips the upper test, so `expect-text` takes one word or any larger number.
    if (count < shape->second.minArgs || (shape->second.maxArgs >= 0 && count > shape->second.maxArgs))
        return "wrong number of arguments for '" + c.name + "'";
    return {};
}

std::string CheckWords(ScriptCommand& c);

// `until SECONDS EXPECTATION`: the expectation is checked as the command it is.
std::string CheckUntil(ScriptCommand& c) {
    // For `until 5 expect-text Hello  world` the rest is `5 expect-text Hello  world`, and
    // skipping one word leaves the expectation with its double space intact. It keeps the outer
    // line number, so its errors and failures point at the same line.
    ScriptCommand inner = SplitCommand(WordsAfter(c.rest, 1), c.line);
    // A prefix test only: a name such as `expected` passes here and is then refused by CheckShape
    // as unknown. Since `until` itself lacks the prefix, expectations cannot nest and the
    // recursion stops after one level.
    if (inner.name.rfind("expect", 0) != 0) return "until needs an expectation (expect...)";
    if (std::string reason = CheckShape(inner); !reason.empty()) return reason;
    if (std::string reason = CheckWords(inner); !reason.empty()) return reason;
    c.expectation.push_back(std::move(inner));
    return {};
}

// Checks the words of one well-shaped command and keeps the number it uses;
// returns a reason, or empty when it is well formed.
std::string CheckWords(ScriptCommand& c) {
    // Indexing below relies on CheckShape having passed. A new command that reads a[1] must
    // therefore have a minimum of at least 2 in the shape table.
    const auto& a = c.args;
    if (c.name == "set") {
        if (a[1] != "int" && a[1] != "float" && a[1] != "text")
            return "set needs a type of int, float or text";
        if (a[1] == "int") {
            // The table lets `set` take any number of words for the sake of text values, so the
            // numeric types check for exactly three here. `set level int 4 5` is refused although
            // its shape is valid.
            auto value = a.size() == 3 ? ParseWhole<std::int32_t>(a[2]) : std::nullopt;
            if (!value) return "set int needs a whole number from -2147483648 to 2147483647";
            // The parsed type picks the variant's alternative, here std::int32_t. Whoever reads
            // the number must ask for that same type.
            c.number = *value;
        } else if (a[1] == "float") {
            auto value = a.size() == 3 ? ParseFinite<float>(a[2]) : std::nullopt;
            if (!value) return "set float needs a finite number within the float range";
            c.number = *value;
        }
    } else if (c.name == "wait" || c.name == "until") {
        auto seconds = ParseSeconds(a[0]);
        if (!seconds) return c.name + " needs a number of seconds from 0 to 86400";
        c.number = *seconds;
        if (c.name == "until") return CheckUntil(c);
    } else if (c.name == "frames") {
        auto count = ParseWhole<std::uint64_t>(a[0]);
        if (!count || *count > kMaxScriptFrames) return "frames needs a whole number from 0 to 5184000";
        c.number = *count;
    } else if (c.name == "toggle") {
        if (a[1] != "on" && a[1] != "off") return "toggle needs on or off";
    } else if (c.name == "slider") {
        auto value = ParseFinite<float>(a[1]);
        if (!value) return "slider needs a finite number";
        c.number = *value;
    } else if (c.name == "key") {
        if (!IsKeyName(a[0])) return "unknown key '" + a[0] + "'; keys: " + KnownKeys();
    } else if (c.name == "expect-scene") {
        auto index = ParseWhole<std::int32_t>(a[0]);
        if (!index) return "expect-scene needs a scene index";
        c.number = *index;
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

bool HasControlCharacter(const std::string& line) {
    for (const char c : line) {
        // Plain char may be signed, which would make the bytes of UTF-8 text negative and so less
        // than 0x20. As unsigned values they are 0x80 or more and pass.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7f) return true;
    }
    return false;
}

ScriptParseResult Refuse(const std::string& file, const std::string& reason) {
    ScriptParseResult result;
    result.error = file + ":0: " + reason;
    return result;
}

}  // namespace

// Spacing inside the remaining text is kept, so this is not the same as joining the split words
// again. When the text has fewer words than `skip`, the index stops at the end and the result is
// empty.
std::string WordsAfter(const std::string& text, std::size_t skip) {
    std::size_t i = 0;
    for (std::size_t word = 0; word < skip; ++word) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
    }
    while (i < text.size() && IsBlank(text[i])) ++i;
    return text.substr(i);
}

ScriptParseResult ParseScenarioScript(const std::string& fileLabel, const std::string& text) {
    ScriptParseResult result;
    ScenarioScript script;
    script.file = fileLabel;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a newline. `start` then becomes size + 1 and ends the loop, while
        // a text that does end in a newline gets no extra empty line.
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        // Blank lines and comments count as well, which keeps reported numbers equal to those an
        // editor shows.
        ++number;
        auto error = [&](const std::string& reason) {
            result.error = fileLabel + ":" + std::to_string(number) + ": " + reason;
            return result;
        };
        if (number == std::numeric_limits<int>::max()) return error("too many lines");
        if (line.empty() || line[0] == '#') continue;
        // Runs after comments are skipped, so only command lines are held to it.
        if (HasControlCharacter(line)) return error("control character in the line");
        ScriptCommand command = SplitCommand(line, number);
        if (std::string reason = CheckShape(command); !reason.empty()) return error(reason);
        if (std::string reason = CheckWords(command); !reason.empty()) return error(reason);
        script.commands.push_back(std::move(command));
    }
    // Set only once every line has passed. A text with no commands still succeeds, with an empty
    // list.
    result.script = std::move(script);
    return result;
}

ScriptParseResult LoadScenarioScript(const std::filesystem::path& file) {
    const std::string label = file.string();
    // Opened without blocking, so a FIFO in the script's place cannot hold the
    // program; only a regular file is read, and only up to the size limit.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Refuse(label, std::string("cannot read the script: ") + std::strerror(errno));
    // Closes the descriptor on every return below, including the refusals.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asks about the open descriptor rather than the path, so the type and size belong to the very
    // file that is read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0)
        return Refuse(label, std::string("cannot read the script: ") + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return Refuse(label, "the script is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxScriptBytes)
        return Refuse(label, "the script is larger than 1 MiB");
    std::string text;
    std::array<char, 65536> buffer{};
    while (true) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Refuse(label, std::string("cannot read the script: ") + std::strerror(errno));
        if (got == 0) break;
        text.append(buffer.data(), static_cast<std::size_t>(got));
        // The file may grow while it is read.
        if (text.size() > kMaxScriptBytes) return Refuse(label, "the script is larger than 1 MiB");
    }
    return ParseScenarioScript(label, text);
}

}  // namespace ws::app
