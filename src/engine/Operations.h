#pragma once
// A component's public operations by name, with an optional int, float or text
// argument. Button bindings, the scenario runner's `click`, messages sent to an
// object by name and delayed calls by name all go through this one table.
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ws {

using OpArg = std::variant<std::monostate, int, float, std::string>;

std::string OpArgText(const OpArg& arg);

class Operations {
  public:
    using Call = std::function<void(const OpArg&)>;

    void Add(std::string name, Call call) { entries_.push_back({std::move(name), std::move(call)}); }
    void Add(std::string name, std::function<void()> call) {
        Add(std::move(name), Call([c = std::move(call)](const OpArg&) { c(); }));
    }
    void AddInt(std::string name, std::function<void(int)> call);
    void AddFloat(std::string name, std::function<void(float)> call);
    void AddText(std::string name, std::function<void(const std::string&)> call);

    bool Has(std::string_view name) const;
    // An operation that can only do its work at times (one that shows a rewarded
    // advertisement needs one loaded): a button bound to it is greyed while the
    // condition is false. Applies to the operation already added under that name.
    void Require(std::string_view name, std::function<bool()> condition);
    // False only while a condition set by Require is false.
    bool IsAvailable(std::string_view name) const;
    // Runs the operation; false when there is none by that name (which does nothing).
    bool Invoke(std::string_view name, const OpArg& arg = {}) const;
    std::vector<std::string> Names() const;

  private:
    struct Entry {
        std::string name;
        Call call;
        std::function<bool()> condition;
    };
    std::vector<Entry> entries_;
};

}  // namespace ws
