// The window tests load the X, GL driver, D-Bus and sound libraries; they keep
// allocations past exit and the GL driver is unloaded before the leak check runs,
// so its stacks cannot even be named. Leak checking stays on in the other test
// programs, which run the same engine and game code without a window.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
