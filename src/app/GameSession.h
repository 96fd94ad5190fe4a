#pragma once
// One run of the game: the runtime with its store, the scenes, the scenario
// runner and the program's stop conditions. The headless loop and the window
// loop both drive a session, one frame at a time.
#include <memory>
#include <optional>

#include "app/ProgramOptions.h"
#include "app/ScenarioRunner.h"
#include "engine/DataDirectoryLock.h"
#include "engine/Runtime.h"

namespace ws::app {

// The store backend for a data directory: SQLite there, or memory (with an error
// logged) when the directory cannot hold it. A damaged file is moved aside first.
// `startedOver` receives what to tell the player when a damaged store started over.
std::unique_ptr<StoreBackend> OpenStoreBackend(const std::filesystem::path& dataDirectory,
                                               std::string* startedOver = nullptr);

class GameSession {
  public:
    // Headless sessions run fixed frames of this many real seconds.
    static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
    // How long the window says that a damaged store started over.
    static constexpr double kStartedOverNoticeSeconds = 30.0;

    explicit GameSession(const ProgramOptions& options);
    ~GameSession();

    // Reads and checks the script; false (with the reason on stderr) when it is unusable.
    bool PrepareScript();
    // Loads the first scene.
    void Start();

    // Before a frame: false when the session should stop now.
    bool BeforeFrame();
    void AfterFrame();
    // Frames and seconds left before --frames/--seconds stop a headless run.
    bool LimitReached() const;
    // 0 when everything went well, 1 when the script failed.
    int ExitStatus() const;
    // Runs headless to the end: the script's end, --frames or --seconds, or quit.
    int RunHeadless();

    Runtime& GetRuntime() { return *runtime_; }
    ScenarioHooks& Hooks() { return hooks_; }
    // Gives the running script (if any) the window's screenshot.
    void SetScreenshotHook(std::function<bool(const std::string&, std::string&)> hook);
    const ProgramOptions& Options() const { return options_; }
    // Why this session must not run (another copy holds the data directory); empty when it may.
    const std::string& StartRefusal() const { return startRefusal_; }
    // The exit status of a session refused at start.
    static constexpr int kRefusedStatus = 3;
    bool ScriptFinished() const;

  private:
    // Writes the script's failure to stderr, once.
    void ReportFailure();
    // The limit that ends the run, as the command line gave it.
    std::string LimitText() const;

    ProgramOptions options_;
    // Declared before the runtime: the lock is let go only after the store has closed.
    std::unique_ptr<DataDirectoryLock> lock_;
    std::string startRefusal_;
    std::unique_ptr<Runtime> runtime_;
    ScenarioHooks hooks_;
    std::unique_ptr<ScenarioRunner> runner_;
    std::uint64_t framesRun_ = 0;
    bool reported_ = false;
    bool stopReported_ = false;
};

}  // namespace ws::app
