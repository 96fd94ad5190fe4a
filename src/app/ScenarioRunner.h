#pragma once
// Runs a scenario script against the running game, one frame at a time, through
// the same paths a player uses: buttons are pressed, toggles switched and keys
// put down exactly as the front-end does it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/LogWatch.h"
#include "app/ScenarioScript.h"

namespace ws {
class Runtime;
class Button;
}  // namespace ws

namespace ws::app {

struct ScenarioHooks {
    std::function<void(const std::string& readiness)> ads;     // ready | unready | fail
    std::function<void(const std::string& behaviour)> viewer;  // watch | close
    std::function<void(bool on)> autoplay;
    // Writes the window's pixels; false with a reason when there is no window.
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    std::function<void(const std::string& text)> print;
    // True while a full-window advertisement is on screen: nothing under it can be pressed.
    std::function<bool()> adCovering;
};

class ScenarioRunner {
  public:
    enum class Status { Running, Finished, Failed };

    ScenarioRunner(Runtime& runtime, ScenarioScript script, ScenarioHooks hooks);
    ~ScenarioRunner();

    // The script's leading `set` lines, run before the first scene is built so that
    // the scene sees them (the level number, the mode).
    void RunLeadingSets();
    // Before a frame: runs commands until one needs frames to pass.
    Status BeforeFrame();
    // After a frame: counts it towards the current wait or expectation.
    void AfterFrame();
    Status CurrentStatus() const { return status_; }
    // Ends a running script from outside (a frame or time limit): a failure at the
    // line it was waiting on, or the next one it would have run.
    void Stop(const std::string& reason);
    // The window adds its screenshot hook once it is open.
    ScenarioHooks& Hooks() { return hooks_; }
    // "FILE:LINE: reason" of the failure.
    const std::string& Failure() const { return failure_; }

  private:
    struct Waiting {
        enum class Kind { Frames, Realtime, Until } kind;
        std::uint64_t frames = 0;
        double until = 0.0;
        const ScriptCommand* expectation = nullptr;
        const ScriptCommand* source = nullptr;
    };

    void Run(const ScriptCommand& command);
    // Why an expectation does not hold, or nothing when it does.
    std::optional<std::string> Evaluate(const ScriptCommand& command) const;
    std::optional<std::string> EvaluateStore(const ScriptCommand& command) const;
    void Fail(const ScriptCommand& command, const std::string& reason);
    void Click(const ScriptCommand& command);
    void Toggle(const ScriptCommand& command);
    void Slider(const ScriptCommand& command);
    // Whether a full-window advertisement covers the buttons.
    bool AdCovering() const { return hooks_.adCovering && hooks_.adCovering(); }

    Runtime& runtime_;
    ScenarioScript script_;
    ScenarioHooks hooks_;
    LogWatch log_;
    std::size_t next_ = 0;
    std::optional<Waiting> waiting_;
    std::vector<std::string> keysToRelease_;
    Status status_ = Status::Running;
    std::string failure_;
};

}  // namespace ws::app
