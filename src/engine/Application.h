#pragma once
// Application services: identity, data directory, device facts, frame rate,
// quitting and opening addresses.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/DesktopState.h"

namespace ws {

class ApplicationState {
  public:
    ApplicationState(std::filesystem::path dataDirectory, bool headless);

    std::string identifier = "com.wildscope.hunting";
    std::string version = "0.1.0";
    std::filesystem::path dataDirectory;
    // A desktop build is never the phone build the storage probe looks for.
    bool isDeviceBuild = false;
    bool isPlaying = true;
    int targetFrameRate = -1;
    float renderScale = 1.0f;
    int qualityLevel = 2;
    DesktopState desktop;
    int systemMemoryMegabytes = 0;
    bool quitRequested = false;
    bool headless = true;
    // Something covers the whole window (a full-window advertisement), as a phone pauses
    // an app behind one: the runtime lets no game time pass and runs no game code but
    // the posted callbacks, while the services' ticks, the drawing and the store go on.
    // The service that covers the window sets and clears it.
    bool paused = false;
    // Every address asked to be opened, in order (tests read it).
    std::vector<std::string> openedAddresses;

    // Opens a web address (http or https) with the desktop's opener, xdg-open, started
    // without a shell with the address as its one argument. Every address asked for is
    // recorded; one is launched only with a window. Anything else is refused, and a
    // refusal, a missing opener or one that fails leaves a notice for the player.
    void OpenURL(const std::string& address);
    void Quit() { quitRequested = true; }
    // Collects openers that have ended; one that failed leaves its notice.
    void ReapOpeners();
    // What the player should read about the last address that could not be opened,
    // and when (real seconds since start); empty when none.
    const std::string& LinkNotice() const { return linkNotice_; }
    double LinkNoticeSince() const { return linkNoticeSince_; }

    static bool IsWebAddress(const std::string& address);

  private:
    void Notice(std::string text);

    struct Opener {
        int pid;
        std::string address;
    };
    std::vector<Opener> openers_;
    std::string linkNotice_;
    double linkNoticeSince_ = 0.0;
};

class Application {
  public:
    static ApplicationState& State();
    static const std::string& Identifier() { return State().identifier; }
    static std::string PersistentDataPath() { return State().dataDirectory.string(); }
    static void OpenURL(const std::string& address) { State().OpenURL(address); }
    static void SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
    static int TargetFrameRate() { return State().targetFrameRate; }
    static int SystemMemorySize() { return State().systemMemoryMegabytes; }
    static void Quit() { State().Quit(); }
    static bool IsPaused() { return State().paused; }
};

// Installed memory in megabytes, from /proc/meminfo; 0 when unknown.
int ReadSystemMemoryMegabytes();

}  // namespace ws
