/*
 * Builds one run of the game and decides, frame by frame, whether it goes on. The constructor
 * takes the directory lock, opens the store, creates the runtime and installs the services, in
 * that order. A caller then runs PrepareScript and Start, and alternates BeforeFrame, a runtime
 * step and AfterFrame until BeforeFrame returns false. A quit request, a signal, the script's end
 * or failure, and the frame and time limits all meet in BeforeFrame; ExitStatus reads the outcome
 * from the runner.
 */
#include "app/GameSession.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <system_error>

#include "app/GameServices.h"
#include "app/StopSignals.h"
#include "engine/Application.h"
#include "engine/DataDirectoryLock.h"
#include "engine/Log.h"
#include "engine/PlayerNotices.h"
#include "game/menus/DesktopSettings.h"
#include "game/weapons/WeaponFile.h"

namespace ws::app {

std::unique_ptr<StoreBackend> OpenStoreBackend(const std::filesystem::path& dataDirectory,
                                               std::string* startedOver) {
    // With an error code the call reports failure instead of throwing, so the game can still start
    // on a memory store that carries a notice for the player.
    std::error_code ec;
    std::filesystem::create_directories(dataDirectory, ec);
    if (ec) {
        Log::Error("Cannot create the data directory " + dataDirectory.string() + ": " + ec.message() +
                   "; progress is kept in memory only");
        auto memory = std::make_unique<MemoryStoreBackend>();
        memory->notice = "Progress will not be saved: the data directory " + dataDirectory.string() +
                         " cannot be created (" + ec.message() + ")";
        return memory;
    }
    return OpenSqliteStoreBackend(dataDirectory / "progress.db", startedOver);
}

GameSession::GameSession(const ProgramOptions& options) : options_(options) {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDirectory, ec);
    if (!ec && CheckLogFile(options_.dataDirectory).empty())
        Log::SetFile(LogFilePath(options_.dataDirectory));
    RuntimeOptions runtimeOptions;
    runtimeOptions.headless = options_.headless;
    runtimeOptions.seed = options_.seed;
    runtimeOptions.dataDirectory = options_.dataDirectory;
    if (!options_.memoryStore) {
        // Before the store opens: a second copy must not even read a store the first one
        // is about to overwrite.
        DataDirectoryLock::Result locked = DataDirectoryLock::Acquire(options_.dataDirectory);
        lock_ = std::move(locked.lock);
        // Only InUse refuses the session. The constructor still completes, on a memory store, so
        // the caller has to check StartRefusal before running it; Unlocked just warns, and
        // progress is still saved.
        if (locked.status == DataDirectoryLock::Status::InUse) {
            startRefusal_ = locked.message;
            Log::Error(startRefusal_);
        } else if (locked.status == DataDirectoryLock::Status::Unlocked) {
            Log::Warning(locked.message);
        }
    }
    const bool saving = !options_.memoryStore && startRefusal_.empty();
    std::string startedOver;
    runtimeOptions.storeBackend = saving ? OpenStoreBackend(options_.dataDirectory, &startedOver)
                                         : std::make_unique<MemoryStoreBackend>();
    runtime_ = std::make_unique<Runtime>(std::move(runtimeOptions));
    // The text is held back until here because a notice needs the runtime, which in turn needs the
    // opened store.
    if (!startedOver.empty())
        PlayerNotices::Of(*runtime_).Post("store-started-over", startedOver, kStartedOverNoticeSeconds);
    // Only this copy uses the directory now: a temporary weapon file there is a killed save's.
    if (saving) game::WeaponFile::RemoveLeftovers(options_.dataDirectory);
    hooks_.print = [](const std::string& text) { std::cout << text << std::endl; };
    InstallGameServices(*this);
}

GameSession::~GameSession() {
    if (options_.dumpStore) std::cout << runtime_->Store().DumpJson() << std::endl;
    // The runner was built on a reference to the runtime, so it goes first. The log file is let go
    // last, so that messages logged while the runtime closes can still reach it.
    runner_.reset();
    runtime_.reset();
    Log::SetFile({});
}

bool GameSession::PrepareScript() {
    if (!options_.script) return true;
    ScriptParseResult parsed = LoadScenarioScript(*options_.script);
    if (!parsed.script) {
        std::cerr << parsed.error << std::endl;
        return false;
    }
    runner_ = std::make_unique<ScenarioRunner>(*runtime_, std::move(*parsed.script), hooks_);
    return true;
}

void GameSession::SetScreenshotHook(std::function<bool(const std::string&, std::string&)> hook) {
    hooks_.screenshot = hook;
    // A runner that already exists was given its hooks when it was built, so it is updated as
    // well; one built later gets the hook from hooks_. The call therefore works before or after
    // PrepareScript.
    if (runner_) runner_->Hooks().screenshot = std::move(hook);
}

void GameSession::Start() {
    if (runner_) {
        // These run before the first scene loads, and the settings are applied again because the
        // constructor applied them before the script had changed anything.
        runner_->RunLeadingSets();
        // A leading `set` of a setting or a key is in force from the first scene on.
        game::DesktopSettings::ApplyStored(*runtime_);
    }
    runtime_->LoadSceneNow(options_.scene);
}

bool GameSession::ScriptFinished() const {
    // A session without a script counts as finished.
    return !runner_ || runner_->CurrentStatus() != ScenarioRunner::Status::Running;
}

bool GameSession::BeforeFrame() {
    if (runtime_->Application().quitRequested) return false;
    if (const int signal = StopSignals::Received(); signal != 0) {
        if (!stopReported_)
            Log::Warning("Stopped by signal " + std::to_string(signal) + "; saving and closing");
        stopReported_ = true;
        return false;
    }
    if (runner_ && runner_->CurrentStatus() == ScenarioRunner::Status::Running) {
        // The status is read again after this call, since the script may end during it: one that
        // finishes just as the limit is reached is not stopped.
        runner_->BeforeFrame();
        // A limit that cuts the script short leaves its remaining checks unproven.
        if (runner_->CurrentStatus() == ScenarioRunner::Status::Running && LimitReached())
            runner_->Stop(LimitText() + " stopped the run before the script ended");
    }
    ReportFailure();
    if (runner_ && runner_->CurrentStatus() == ScenarioRunner::Status::Failed) return false;
    // A script that has run to its end ends the program, headless or in the window.
    if (runner_ && runner_->CurrentStatus() == ScenarioRunner::Status::Finished) return false;
    return !LimitReached();
}

void GameSession::AfterFrame() {
    ++framesRun_;
    if (runner_) runner_->AfterFrame();
    ReportFailure();
}

void GameSession::ReportFailure() {
    // Called both before and after each frame, so the flag keeps the failure from being printed
    // twice.
    if (reported_ || !runner_ || runner_->CurrentStatus() != ScenarioRunner::Status::Failed) return;
    std::cerr << runner_->Failure() << std::endl;
    reported_ = true;
}

std::string GameSession::LimitText() const {
    std::ostringstream text;
    // When both limits are set, the frame limit is named only if it has been reached: with
    // --frames 600 and --seconds 5, a stop after 300 frames is put down to --seconds 5.
    if (options_.frames && framesRun_ >= *options_.frames)
        text << "--frames " << *options_.frames;
    else if (options_.seconds)
        text << "--seconds " << *options_.seconds;
    return text.str();
}

bool GameSession::LimitReached() const {
    if (options_.frames && framesRun_ >= *options_.frames) return true;
    // The small allowance absorbs rounding: sixty steps of 1/60 may add up to slightly less than
    // 1, and --seconds 1 would then run one frame too many.
    if (options_.seconds && runtime_->Clock().wallTime + 1e-9 >= *options_.seconds) return true;
    return false;
}

int GameSession::ExitStatus() const {
    // Only a failed script gives 1; a run without a script gives 0 whatever stopped it.
    return runner_ && runner_->CurrentStatus() == ScenarioRunner::Status::Failed ? 1 : 0;
}

int GameSession::RunHeadless() {
    const bool unbounded = !runner_ && !options_.frames && !options_.seconds;
    if (unbounded)
        Log::Warning("Headless run with neither --script, --frames nor --seconds: runs until quit");
    while (BeforeFrame()) {
        runtime_->Step(kHeadlessFrameSeconds);
        AfterFrame();
        if (runner_ && runner_->CurrentStatus() == ScenarioRunner::Status::Failed) break;
    }
    return ExitStatus();
}

}  // namespace ws::app
