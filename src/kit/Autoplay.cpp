/*
 * Stores the switch in the current runtime's context, so it belongs to that runtime and not to the
 * process. SetAutoplay installs it on first use; IsAutoplay answers false without a runtime or an
 * installed switch.
 */
#include "kit/Autoplay.h"

#include <memory>

#include "engine/Runtime.h"

namespace ws::kit {

namespace {
struct AutoplaySwitch {
    bool on = false;
};
}  // namespace

void SetAutoplay(bool on) {
    GameContext& context = Runtime::Current().Context();
    if (auto* state = context.Find<AutoplaySwitch>()) {
        state->on = on;
        return;
    }
    context.Install(std::make_shared<AutoplaySwitch>(AutoplaySwitch{on}));
}

bool IsAutoplay() {
    const Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) return false;
    const auto* state = runtime->Context().Find<AutoplaySwitch>();
    return state && state->on;
}

}  // namespace ws::kit
