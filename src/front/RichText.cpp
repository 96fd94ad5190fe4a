/*
 * Turns tagged text into runs that each carry one colour and one size scale. Parse walks the text
 * once, keeping a stack of colours and a stack of sizes whose tops style the characters being
 * gathered. A tag that changes either stack first closes the run gathered so far, and ParseColor
 * decides whether a colour tag is valid. Tags that are not understood stay in the output as
 * ordinary characters.
 */
#include "front/RichText.h"

#include <cctype>
#include <charconv>
#include <utility>

namespace ws::front {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Accepts an optional matching pair of quotes, then a lower-case name or # with 6 or 8 hex digits.
// On failure out is left untouched.
bool RichText::ParseColor(std::string_view value, Color& out) {
    // The length check stops a lone quote from counting as both its opening and closing mark.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    static const std::pair<const char*, Color> kNames[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},      {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},    {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"lime", {0, 1, 0, 1}},
    };
    for (const auto& [name, color] : kNames) {
        if (value == name) {
            out = color;
            return true;
        }
    }
    if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9)) return false;
    float channels[4] = {1, 1, 1, 1};
    // Seven characters give three passes, so alpha keeps its preset 1; nine give four. For
    // "#ffa800" the pairs are 255, 168 and 0, stored as 1, about 0.66 and 0.
    for (std::size_t i = 0; i * 2 + 1 < value.size(); ++i) {
        const int hi = HexDigit(value[1 + i * 2]), lo = HexDigit(value[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::vector<TextRun> RichText::Parse(std::string_view text, const Color& baseColor, float baseSize) {
    std::vector<TextRun> runs;
    // The bottom entry of each stack is the base style and is never popped, so back() is valid
    // even after surplus closing tags.
    std::vector<Color> colors{baseColor};
    std::vector<float> sizes{1.0f};
    std::string current;
    // Must run before a stack changes, or the gathered text would take the new style. Empty text
    // adds no run, so a text made only of tags yields an empty list.
    auto flush = [&] {
        if (!current.empty()) {
            runs.push_back({current, colors.back(), sizes.back()});
            current.clear();
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag.starts_with("color=")) {
                    Color c;
                    if (ParseColor(tag.substr(6), c)) {
                        flush();
                        colors.push_back(c);
                    } else {
                        handled = false;
                    }
                } else if (tag == "/color") {
                    flush();
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag.starts_with("size=")) {
                    float size = 0.0f;
                    const std::string_view number = tag.substr(5);
                    const auto result = std::from_chars(number.data(), number.data() + number.size(), size);
                    // A size of 30 with a baseSize of 20 is stored as 1.5. Nested sizes are
                    // relative to baseSize, not to the enclosing tag, and the baseSize check
                    // guards the division.
                    if (result.ec == std::errc() && size > 0.0f && baseSize > 0.0f) {
                        flush();
                        sizes.push_back(size / baseSize);
                    } else {
                        handled = false;
                    }
                } else if (tag == "/size") {
                    flush();
                    if (sizes.size() > 1) sizes.pop_back();
                } else if (tag != "b" && tag != "/b" && tag != "i" && tag != "/i") {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // For a rejected tag only the '<' is copied and scanning resumes just after it, so a valid
        // tag further in is still found: "<x<b>c" gives "<xc".
        current.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

}  // namespace ws::front
