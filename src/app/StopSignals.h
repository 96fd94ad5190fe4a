#pragma once
// SIGTERM and SIGINT ask the game to stop: the frame under way ends, the store saves
// what it holds and the program closes as it does on quit. It then ends by the same
// signal, so whoever started it sees how it ended, as with any program that cleans up.
namespace ws::app {

class StopSignals {
  public:
    // Catches both signals from now on.
    static void Install();
    // The signal that asked for a stop, or 0.
    static int Received();
    // Ends the process by the received signal, if there was one; returns otherwise.
    static void EndByReceivedSignal();
};

}  // namespace ws::app
