#include "kit/Autoplay.h"

#include "engine/Runtime.h"

namespace ws::kit {

namespace {
struct AutoplaySwitch {
    const Runtime* runtime = nullptr;  // null: applies to whichever runtime is current
    bool on = false;
};
AutoplaySwitch& Switch() {
    static AutoplaySwitch state;
    return state;
}
}  // namespace

void SetAutoplay(bool on) {
    Switch().runtime = Runtime::CurrentOrNull();
    Switch().on = on;
}

bool IsAutoplay() {
    const AutoplaySwitch& state = Switch();
    if (!state.on) return false;
    return state.runtime == nullptr || state.runtime == Runtime::CurrentOrNull();
}

}  // namespace ws::kit
