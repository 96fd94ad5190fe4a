/*
 * Keeps a table of callables by name and runs them with an argument that may be empty, an int, a
 * float or text. The typed Add functions wrap their callable in one that converts the argument at
 * call time, so Invoke needs no knowledge of the type wanted. Lookups are linear in order of
 * adding, and where a name was added twice, Has, IsAvailable and Invoke stop at the first entry.
 */
#include "engine/Operations.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace ws {

std::string OpArgText(const OpArg& arg) {
    if (const int* i = std::get_if<int>(&arg)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&arg)) {
        // The shortest text that reads back as the same float, so 0.5f gives "0.5"; 32 bytes hold
        // any float in that form.
        char buffer[32];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *f);
        return ec == std::errc() ? std::string(buffer, end) : std::string();
    }
    if (const std::string* s = std::get_if<std::string>(&arg)) return *s;
    return {};
}

namespace {
// A float outside int's range (or NaN) has no int value; converting it as is would
// be undefined, so it saturates (NaN reads as 0).
int FloatToInt(float value) {
    if (std::isnan(value)) return 0;
    constexpr float kAbove = 2147483648.0f;  // 2^31, the first float above INT_MAX
    if (value >= kAbove) return std::numeric_limits<int>::max();
    // Strictly below, since -2^31 is itself an int and converts exactly; in between, the cast
    // drops the fraction, so -2.7 gives -2.
    if (value < -kAbove) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
// Arguments arrive as whatever the caller had (a script passes text); convert.
int AsInt(const OpArg& arg) {
    if (const int* i = std::get_if<int>(&arg)) return *i;
    if (const float* f = std::get_if<float>(&arg)) return FloatToInt(*f);
    if (const std::string* s = std::get_if<std::string>(&arg)) {
        int value = 0;
        // Reads the leading integer only: "12abc" gives 12 and "3.9" gives 3. Text without one, or
        // a number too large for int, leaves the 0 set above.
        std::from_chars(s->data(), s->data() + s->size(), value);
        return value;
    }
    return 0;
}
float AsFloat(const OpArg& arg) {
    if (const float* f = std::get_if<float>(&arg)) return *f;
    if (const int* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    if (const std::string* s = std::get_if<std::string>(&arg)) {
        // stof throws on text that starts with no number and on one out of range; both read as 0.
        try {
            return std::stof(*s);
        } catch (...) {
            return 0.0f;
        }
    }
    return 0.0f;
}
}  // namespace

void Operations::AddInt(std::string name, std::function<void(int)> call) {
    Add(std::move(name), Call([c = std::move(call)](const OpArg& arg) { c(AsInt(arg)); }));
}
void Operations::AddFloat(std::string name, std::function<void(float)> call) {
    Add(std::move(name), Call([c = std::move(call)](const OpArg& arg) { c(AsFloat(arg)); }));
}
void Operations::AddText(std::string name, std::function<void(const std::string&)> call) {
    Add(std::move(name), Call([c = std::move(call)](const OpArg& arg) { c(OpArgText(arg)); }));
}

bool Operations::Has(std::string_view name) const {
    for (const Entry& entry : entries_)
        if (entry.name == name) return true;
    return false;
}

// Sets every entry of that name, hence a copy of the condition for each; an unknown name changes
// nothing.
void Operations::Require(std::string_view name, std::function<bool()> condition) {
    for (Entry& entry : entries_)
        if (entry.name == name) entry.condition = condition;
}

bool Operations::IsAvailable(std::string_view name) const {
    for (const Entry& entry : entries_)
        if (entry.name == name) return !entry.condition || entry.condition();
    // An unknown name counts as available, as no condition holds it back.
    return true;
}

// The condition is not consulted here; a caller that must respect it asks IsAvailable first.
bool Operations::Invoke(std::string_view name, const OpArg& arg) const {
    for (const Entry& entry : entries_)
        if (entry.name == name) {
            const Call call = entry.call;  // the call may rewire this table
            call(arg);
            return true;
        }
    return false;
}

std::vector<std::string> Operations::Names() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries_) names.push_back(entry.name);
    return names;
}

}  // namespace ws
