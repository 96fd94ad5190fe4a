#pragma once
// Application services: identity, data directory, device facts, frame rate,
// quitting and opening addresses.
#include <filesystem>
#include <string>
#include <vector>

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

    // Opens an address with the desktop's handler (xdg-open, no shell); recorded
    // always, launched only with a window.
    void OpenURL(const std::string& address);
    void Quit() { quitRequested = true; }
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
