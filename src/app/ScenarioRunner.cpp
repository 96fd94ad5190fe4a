/*
 * Steps a checked script through the game, command by command. BeforeFrame runs commands until one
 * sets `waiting_`; AfterFrame lets go of the keys, tests that wait and clears it once it is over,
 * so the next BeforeFrame goes on from `next_`. Evaluate gives a reason or nothing, and serves
 * both an `expect` line, which fails at once, and `until`, which asks again after each frame. A
 * failure goes through Fail, which ends the run for good. RunLeadingSets moves the same `next_`,
 * so what it ran is not run again.
 */
#include "app/ScenarioRunner.h"

#include <charconv>
#include <cmath>

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace ws::app {
namespace {

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "none" : out;
}

std::string Describe(const Button& button) {
    std::string text = button.gameObject().name;
    for (const auto& binding : button.onClick.bindings) {
        text += " (" + binding.operation;
        if (!std::holds_alternative<std::monostate>(binding.arg)) text += " " + OpArgText(binding.arg);
        text += ")";
    }
    return text;
}

// The words after the first `skip` words of a command's text.
std::string RestAfter(const ScriptCommand& command, std::size_t skip) {
    return WordsAfter(command.rest, skip);
}

// A whole word as a number of the stored type; "5abc" is not 5.
template <class T>
std::optional<T> ExactNumber(const std::string& word) {
    // `inf` and `nan` pass here for real types, so a caller that compares with a tolerance has to
    // rule them out.
    T value{};
    const char* end = word.data() + word.size();
    auto [stop, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || stop != end || word.empty()) return std::nullopt;
    return value;
}

// Without `arg` the object's name or any of its operations may match. With one, the object's name
// no longer counts: `LoadScene 3` needs a single binding with that operation and that argument
// text.
template <class Widget>
bool MatchesBinding(const Widget& widget, const std::string& name, const std::string* arg,
                    const UiEvent& event) {
    if (!arg && widget.gameObject().name == name) return true;
    for (const auto& binding : event.bindings) {
        if (binding.operation != name) continue;
        if (!arg) return true;
        if (OpArgText(binding.arg) == *arg) return true;
    }
    return false;
}

// Every text the script's `expect-log` lines look for, `until` ones included.
std::vector<std::string> ExpectedLogTexts(const std::vector<ScriptCommand>& commands) {
    // LogWatch answers only for texts given at the start, so each has to be gathered here, as the
    // same `rest` that Evaluate later asks for. The recursion reaches the expectation inside an
    // `until`.
    std::vector<std::string> texts;
    for (const ScriptCommand& command : commands) {
        if (command.name == "expect-log") texts.push_back(command.rest);
        for (const std::string& text : ExpectedLogTexts(command.expectation)) texts.push_back(text);
    }
    return texts;
}

}  // namespace

// `log_` is built from `script_`, not from the moved-from parameter, which relies on `script_`
// being declared earlier in the class. The watch thus starts before any command runs.
ScenarioRunner::ScenarioRunner(Runtime& runtime, ScenarioScript script, ScenarioHooks hooks)
    : runtime_(runtime),
      script_(std::move(script)),
      hooks_(std::move(hooks)),
      log_(ExpectedLogTexts(script_.commands)) {
    if (!hooks_.print) hooks_.print = [](const std::string&) {};
}

ScenarioRunner::~ScenarioRunner() = default;

void ScenarioRunner::Fail(const ScriptCommand& command, const std::string& reason) {
    status_ = Status::Failed;
    failure_ = script_.file + ":" + std::to_string(command.line) + ": " + reason;
    waiting_.reset();
}

// A pending wait comes first, since `next_` already points past the command that set it. A script
// with no wait and no commands left has done its work, so a limit then finishes it.
void ScenarioRunner::Stop(const std::string& reason) {
    if (status_ != Status::Running) return;
    if (waiting_) return Fail(*waiting_->source, reason);
    if (next_ < script_.commands.size()) return Fail(script_.commands[next_], reason);
    status_ = Status::Finished;
}

void ScenarioRunner::RunLeadingSets() {
    while (status_ == Status::Running && next_ < script_.commands.size() &&
           script_.commands[next_].name == "set")
        Run(script_.commands[next_++]);
}

ScenarioRunner::Status ScenarioRunner::BeforeFrame() {
    while (status_ == Status::Running && !waiting_) {
        if (next_ >= script_.commands.size()) {
            status_ = Status::Finished;
            break;
        }
        // `next_` moves on before the command runs. Commands that set no wait follow one another
        // before the same frame, so two `key` lines in a row are down together.
        Run(script_.commands[next_++]);
    }
    return status_;
}

void ScenarioRunner::AfterFrame() {
    // Done before the status test, so that keys go up even if the script has ended since they were
    // pressed. A key is thus down for the one frame between the two calls.
    for (const auto& key : keysToRelease_) runtime_.Input().FeedKeyUp(key);
    keysToRelease_.clear();
    if (!waiting_ || status_ != Status::Running) return;
    Waiting& wait = *waiting_;
    switch (wait.kind) {
        case Waiting::Kind::Frames:
            // The frame just run counts: `frames 3` set before frame 1 goes 2, 1, 0, and the
            // script goes on before frame 4. Run never stores 0 here, which would wrap round.
            if (--wait.frames == 0) waiting_.reset();
            break;
        case Waiting::Kind::Realtime:
            // The slack of 1e-9 s forgives rounding: for a deadline of 2.5 a clock at 2.4999999995
            // is there, and no further frame is spent.
            if (runtime_.Clock().wallTime + 1e-9 >= wait.until) waiting_.reset();
            break;
        case Waiting::Kind::Until: {
            // Tested ahead of the deadline, so an expectation that comes true on the last frame
            // still passes.
            const auto reason = Evaluate(*wait.expectation);
            if (!reason) {
                waiting_.reset();
            } else if (runtime_.Clock().wallTime + 1e-9 >= wait.until) {
                Fail(*wait.source, "still not so after " + wait.source->args[0] + " s: " + *reason);
            }
            break;
        }
    }
}

void ScenarioRunner::Run(const ScriptCommand& c) {
    const auto& a = c.args;
    const TimeState& clock = runtime_.Clock();
    const auto* seconds = std::get_if<double>(&c.number);
    if (c.name == "set") {
        // Skips the key and the type word: `set player text Red Fox` stores `Red Fox`. The number
        // types are chosen by what `number` holds, not by the word.
        if (a[1] == "text") {
            runtime_.Store().SetString(a[0], RestAfter(c, 2));
        } else if (const auto* i = std::get_if<std::int32_t>(&c.number)) {
            runtime_.Store().SetInt(a[0], *i);
        } else if (const auto* f = std::get_if<float>(&c.number)) {
            runtime_.Store().SetFloat(a[0], *f);
        } else {
            Fail(c, "set without a checked value");
        }
    } else if (c.name == "wait") {
        if (!seconds) return Fail(c, "wait without checked seconds");
        // Even zero seconds set a wait, so one frame passes; `frames 0` sets none. `&c` points
        // into `script_`, whose commands must not move while a wait is pending.
        waiting_ = Waiting{Waiting::Kind::Realtime, 0, clock.wallTime + *seconds, {}, &c};
    } else if (c.name == "frames") {
        const auto* n = std::get_if<std::uint64_t>(&c.number);
        if (!n) return Fail(c, "frames without a checked count");
        if (*n > 0) waiting_ = Waiting{Waiting::Kind::Frames, *n, 0.0, {}, &c};
    } else if (c.name == "until") {
        if (!seconds || c.expectation.size() != 1) return Fail(c, "until without a checked expectation");
        if (Evaluate(c.expectation.front()))
            waiting_ =
                Waiting{Waiting::Kind::Until, 0, clock.wallTime + *seconds, &c.expectation.front(), &c};
    } else if (c.name == "click") {
        Click(c);
    } else if (c.name == "toggle") {
        Toggle(c);
    } else if (c.name == "slider") {
        Slider(c);
    } else if (c.name == "key") {
        runtime_.Input().FeedKeyDown(a[0]);
        keysToRelease_.push_back(a[0]);
    } else if (c.name.rfind("expect", 0) == 0) {
        if (auto reason = Evaluate(c)) Fail(c, *reason);
    } else if (c.name == "ads") {
        if (hooks_.ads) hooks_.ads(a[0]);
    } else if (c.name == "viewer") {
        if (hooks_.viewer) hooks_.viewer(a[0]);
    } else if (c.name == "autoplay") {
        if (hooks_.autoplay) hooks_.autoplay(a[0] == "on");
    } else if (c.name == "dump") {
        hooks_.print(runtime_.Store().DumpJson());
    } else if (c.name == "screenshot") {
        std::string error = "no window to take a screenshot of";
        if (!hooks_.screenshot || !hooks_.screenshot(a[0], error)) Fail(c, error);
    }
}

std::optional<std::string> ScenarioRunner::EvaluateStore(const ScriptCommand& c) const {
    const std::string& key = c.args[0];
    const std::string expected = RestAfter(c, 1);
    const auto& all = runtime_.Store().All();
    auto found = all.find(key);
    if (expected == "missing")
        return found == all.end() ? std::nullopt : std::optional<std::string>(key + " was written");
    if (found == all.end()) return key + " is missing (expected " + expected + ")";
    const StoreValue& value = found->second;
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        // A word that is no whole number gives an empty optional, which never equals a held value;
        // `5.0` therefore does not match 5.
        if (ExactNumber<std::int64_t>(expected) == std::optional<std::int64_t>(*i)) return std::nullopt;
        return key + " is " + std::to_string(*i) + ", expected " + expected;
    }
    if (const auto* f = std::get_if<float>(&value)) {
        const auto want = ExactNumber<double>(expected);
        // The tolerance is 1e-4, growing with values above 1: 0.5 accepts about 0.4999 to 0.5001,
        // and 2000 about 1999.8 to 2000.2. Without isfinite, `inf` would make it infinite and
        // match any finite float.
        if (want && std::isfinite(*want) && std::abs(*want - *f) <= 1e-4 * std::max(1.0, std::abs(*want)))
            return std::nullopt;
        return key + " is " + OpArgText(OpArg(*f)) + ", expected " + expected;
    }
    const auto& text = std::get<std::string>(value);
    if (text == expected) return std::nullopt;
    return key + " is \"" + text + "\", expected \"" + expected + "\"";
}

std::optional<std::string> ScenarioRunner::Evaluate(const ScriptCommand& c) const {
    if (c.name == "expect") return EvaluateStore(c);
    if (c.name == "expect-scene") {
        const auto* want = std::get_if<std::int32_t>(&c.number);
        if (!want) return "expect-scene without a checked scene index";
        if (runtime_.ActiveSceneIndex() == *want) return std::nullopt;
        return "scene is " + std::to_string(runtime_.ActiveSceneIndex()) + ", expected " + c.args[0];
    }
    if (c.name == "expect-active") {
        // Several objects may share the name, and one active is enough for `true`; `false` needs
        // all of them inactive, and at least one to exist. Objects already due for destruction are
        // left out.
        bool any = false, anyActive = false;
        for (const auto& object : runtime_.Objects()) {
            if (object->name != c.args[0] || object->IsDestroyRequested()) continue;
            any = true;
            anyActive = anyActive || object->activeInHierarchy();
        }
        if (!any) return "no object named " + c.args[0];
        const bool want = c.args[1] == "true";
        if (anyActive == want) return std::nullopt;
        return c.args[0] + " is " + (anyActive ? "active" : "not active");
    }
    if (c.name == "expect-text") {
        const std::string want = RestAfter(c, 1);
        std::vector<std::string> seen;
        for (const auto& object : runtime_.Objects()) {
            if (object->name != c.args[0] || object->IsDestroyRequested()) continue;
            if (const Text* text = object->GetComponent<Text>()) {
                if (text->text == want) return std::nullopt;
                seen.push_back("\"" + text->text + "\"");
            }
        }
        if (seen.empty()) return "no text named " + c.args[0];
        return c.args[0] + " reads " + JoinNames(seen) + ", expected \"" + want + "\"";
    }
    if (c.name == "expect-log") {
        if (log_.Seen(c.rest)) return std::nullopt;
        return "no log line contains \"" + c.rest + "\"";
    }
    return "unknown expectation " + c.name;
}

void ScenarioRunner::Click(const ScriptCommand& c) {
    const std::string& name = c.args[0];
    const std::string* arg = c.args.size() > 1 ? &c.args[1] : nullptr;
    const std::string wanted = name + (arg ? " " + *arg : "");
    if (AdCovering())
        return Fail(c, "an advertisement covers the screen; a player could not press " + wanted);
    std::vector<Button*> matches;
    std::vector<std::string> available;
    bool covered = false;
    for (Button* button : runtime_.FindComponents<Button>()) {
        // A player presses only what the topmost open panel leaves in reach.
        if (!button->CanBePressed()) {
            // Changes only the message: a match that is interactable but out of reach is reported
            // as covered if no reachable button matches.
            covered =
                covered || (button->IsInteractable() && MatchesBinding(*button, name, arg, button->onClick));
            continue;
        }
        available.push_back(Describe(*button));
        if (MatchesBinding(*button, name, arg, button->onClick)) matches.push_back(button);
    }
    if (matches.empty() && covered)
        return Fail(c, "button " + wanted + " is beneath an open panel; buttons: " + JoinNames(available));
    if (matches.empty())
        return Fail(c, "no active, interactable button " + wanted + "; buttons: " + JoinNames(available));
    // An ambiguous name is refused rather than settled by order: with `Easy (LoadScene 1)` and
    // `Hard (LoadScene 2)`, `click LoadScene` fails and `click LoadScene 2` presses Hard.
    if (matches.size() > 1) {
        std::vector<std::string> names;
        for (Button* button : matches) names.push_back(Describe(*button));
        return Fail(c, "several buttons match " + wanted + ": " + JoinNames(names));
    }
    matches.front()->Press();
}

void ScenarioRunner::Toggle(const ScriptCommand& c) {
    if (AdCovering())
        return Fail(c, "an advertisement covers the screen; a player could not switch " + c.args[0]);
    // Qualified with ws::, because inside this class plain Toggle is the member function.
    std::vector<ws::Toggle*> matches;
    for (ws::Toggle* toggle : runtime_.FindComponents<ws::Toggle>())
        if (toggle->CanBePressed() && MatchesBinding(*toggle, c.args[0], nullptr, toggle->onValueChanged))
            matches.push_back(toggle);
    if (matches.size() != 1)
        return Fail(
            c, (matches.empty() ? "no active, interactable toggle " : "several toggles match ") + c.args[0]);
    // Hands over the wanted state, not a flip, so the script need not know the present one.
    matches.front()->SetIsOn(c.args[1] == "on");
}

void ScenarioRunner::Slider(const ScriptCommand& c) {
    if (AdCovering())
        return Fail(c, "an advertisement covers the screen; a player could not move " + c.args[0]);
    std::vector<ws::Slider*> matches;
    for (ws::Slider* slider : runtime_.FindComponents<ws::Slider>())
        if (slider->CanBePressed() && MatchesBinding(*slider, c.args[0], nullptr, slider->onValueChanged))
            matches.push_back(slider);
    if (matches.size() != 1)
        return Fail(
            c, (matches.empty() ? "no active, interactable slider " : "several sliders match ") + c.args[0]);
    const auto* value = std::get_if<float>(&c.number);
    // get_if gives null for any other number type, so a double is refused here rather than
    // converted.
    if (!value) return Fail(c, "slider without a checked value");
    matches.front()->SetValue(*value);
}

}  // namespace ws::app
